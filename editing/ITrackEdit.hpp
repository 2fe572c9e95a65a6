#pragma once
// The "Track Edit" window: the properties of one track as its row of the track grid shows
// them. Modeless, made once at start-up and filled by setParams from a row's double click.
// The channel and port spins change the track at once, the bank and program spins send at
// once; the rest reaches the row and the track with Apply. GUI thread.

#include <memory>
#include <vector>

#include "editing/TrackEditModel.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ICellGrid;
class ICheckBox;
class IComboBox;
class IConnection;
class IEntryField;
class IHelpWindow;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IRealTimeMidi;
class ISetCanvas;
class IStaticText;
class ITextSpinButton;

class ITrackEdit : public IFrameWindow, public ICommandHandler, public ITrackEditWindowPart {
  public:
    ITrackEdit(ICellGrid* grid, IRealTimeMidi* wrapper, ISequence<IMidiTrack*>* sequence,
               int* modified, int screenWidth, unsigned long id, IWindow* parent, IWindow* owner,
               const IRectangle& rectangle, const IFrameWindow::Style& style, const char* title);
    ~ITrackEdit() override;

    static IRectangle defaultFramingSpec();
    static IFrameWindow::Style defaultStyle();
    static const char* defaultTitle() { return "Track Edit"; }

    ITrackEdit& initializePart();
    // The open event lists, told before and after Apply changes the track's events.
    void setEventLists(IEventListsPart* lists) { m_eventLists = lists; }

    // The main window's part.
    IFrameWindow& frame() override { return *this; }
    void sequenceReplaced() override;
    void setColors(const IColor& background, const IColor& foreground) override;
    void setRangeType(int numbering, const IString& listName) override;
    void setParams(int row, int column) override;
    void setEditingEnabled(bool enabled) override;

    // The buttons' work.
    void updateGrid();
    void revertTrack();
    void sendBank();
    void sendProgram();
    void portChanged();
    void programSelected();
    void channelChanged();

    // For tests and the screenshot tool.
    IEntryField& nameField() const { return *m_name; }
    INumericSpinButton& channelSpin() const { return *m_channel; }
    ITextSpinButton& programSpin() const { return *m_program; }
    IComboBox& patchBox() const { return *m_patches; }
    ITextSpinButton& bankSpin() const { return *m_bank; }
    INumericSpinButton& transposeSpin() const { return *m_transpose; }
    ICheckBox& muteBox() const { return *m_mute; }
    INumericSpinButton& loopSpin() const { return *m_loop; }
    ITextSpinButton& portSpin() const { return *m_port; }
    IStaticText& portNameText() const { return *m_portName; }
    IPushButton& applyButton() const { return *m_apply; }
    IPushButton& cancelButton() const { return *m_cancel; }
    IMidiTrack* track() const { return m_track; }
    int numbering() const { return m_numbering; }

  protected:
    bool systemCommand(ICommandEvent& event) override;

  private:
    void buildControls();
    void placeControls();
    void makeConnections();
    void connect(IWindow& control, const IString& notification, void (ITrackEdit::*member)());
    void fillPorts();
    void showValues(const TrackEditValuesStruct& values);
    TrackEditValuesStruct shownValues() const;
    int shownPort() const;
    IMidiTrack* trackOfRow(int row) const;

    ICellGrid* m_grid;
    IRealTimeMidi* m_wrapper;
    ISequence<IMidiTrack*>* m_sequence;
    int* m_modified;
    IEventListsPart* m_eventLists = nullptr;
    int m_screenWidth;
    int m_row = 0;
    int m_column = 0;
    IMidiTrack* m_track = nullptr;
    TrackEditValuesStruct m_saved;
    int m_numbering = -1;
    IString m_listName;
    std::vector<IString> m_portNames;
    // A port the spin cannot show stays the track's until the user turns the spin.
    bool m_portTurned = false;
    bool m_filling = false;
    bool m_editing = true;

    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::vector<std::unique_ptr<IStaticText>> m_labels;
    std::unique_ptr<IEntryField> m_name;
    std::unique_ptr<INumericSpinButton> m_channel;
    std::unique_ptr<ITextSpinButton> m_program;
    std::unique_ptr<IComboBox> m_patches;
    std::unique_ptr<ITextSpinButton> m_bank;
    std::unique_ptr<INumericSpinButton> m_transpose;
    std::unique_ptr<ICheckBox> m_mute;
    std::unique_ptr<INumericSpinButton> m_loop;
    std::unique_ptr<ITextSpinButton> m_port;
    std::unique_ptr<IStaticText> m_portName;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_apply;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IPushButton> m_help;
    std::unique_ptr<IHelpWindow> m_helpWindow;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
