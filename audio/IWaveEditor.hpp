#pragma once
// The "Editor" window of one loaded wave of the audio track: an overview and a main
// waveform view, the wave's playback values (volume, pan, frequency, loop, reverse, loop
// points), the selection spins and status line, and the Edit, Effects and Create Waves
// commands on the selection. It works on the wave in place and never writes its file: the
// edits reach disk with the next save of the sequence as a native file. The audio track
// window shows it modally while the transport is idle. GUI thread.

#include <memory>

#include "audio/WaveEditBuffer.hpp"
#include "audio/WaveEditTexts.hpp"
#include "audio/WaveVoices.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ICheckBox;
class ICircularSlider;
class ICommandHandler;
class IConnection;
class IFlyOverHelpHandler;
class IFlyText;
class IInfoArea;
class IMenuBar;
class IMultiCellCanvas;
class INumericSpinButton;
class ISlider;
class IStaticText;
class IToolBar;
class IToolBarButton;
class IWaveDisplay;

class IWaveEditor : public IFrameWindow {
  public:
    // On a screen wider than 800 pixels the window is 800 x 575, else the rectangle given.
    IWaveEditor(unsigned long id, IWindow* parent, IWindow* owner, int screenWidth,
                const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = IFrameWindow::defaultStyle(),
                const char* title = defaultTitle());
    ~IWaveEditor() override;

    // 786 x 475, 3 pixels from the left and 28 below the top of the screen.
    static IRectangle defaultFramingSpec();
    static const char* defaultTitle() { return kWaveEditorTitle; }
    IWaveEditor& initializePart();
    IWaveEditor& setWave(WaveStruct* wave);
    // The sequence's modified flag, set when a command or Reverse changes the samples.
    IWaveEditor& setModifiedFlag(int* modified) {
        m_modified = modified;
        return *this;
    }

    // A command of the menu (16328 to 16346) on the lower display's selection.
    void menuCommand(unsigned long id);
    // The tool bar's Cut, Copy, Paste and Delete (its buttons' ids).
    void toolBarCommand(unsigned long buttonId);
    void updateStatus();

    // For tests and tools.
    WaveStruct* wave() const { return m_voices.wave(); }
    IWaveDisplay& upperDisplay() const { return *m_upper; }
    IWaveDisplay& lowerDisplay() const { return *m_lower; }
    IMenuBar& menuBar() const { return *m_menuBar; }
    IToolBarButton& toolButton(unsigned long id) const;
    IInfoArea& infoArea() const { return *m_infoArea; }
    ICircularSlider& panDial() const { return *m_pan; }
    IStaticText& panLabel() const { return *m_panLabel; }
    INumericSpinButton& frequencyField() const { return *m_frequency; }
    IStaticText& frequencyLabel() const { return *m_frequencyLabel; }
    ICheckBox& loopBox() const { return *m_loop; }
    ICheckBox& reverseBox() const { return *m_reverse; }
    INumericSpinButton& loopStartField() const { return *m_loopStart; }
    INumericSpinButton& loopEndField() const { return *m_loopEnd; }
    ISlider& volumeSlider() const { return *m_volume; }
    IStaticText& volumeLabel() const { return *m_volumeLabel; }
    INumericSpinButton& selectionStartField() const { return *m_selectionStart; }
    INumericSpinButton& selectionEndField() const { return *m_selectionEnd; }
    IStaticText& statusText() const { return *m_status; }
    const WaveSamples& clipboard() const { return m_clipboard; }

  private:
    class Commands;
    class Fit;
    void fitDisplays(const ISize& client);
    void buildDisplays();
    void buildControlRow();
    void buildLoopGroup(IMultiCellCanvas& row);
    void buildStatusRow();
    void buildToolBar();
    void buildHelp();
    void connectControls();
    void connectToolBar();
    void attachCommands();

    // Control actions (IWaveEditorControls.cpp).
    void rewind();
    void panChanged();
    void loopClicked();
    void reverseClicked();
    void selectionSpun();
    void setLoopRanges(long highest);
    void showLoopPoints();

    // The flow of every command (IWaveEditorCommands.cpp).
    void runCommand(unsigned long id, bool checkSelection, bool commonEnd);
    void commonEnd();
    void clearDisplays();

    WaveVoices m_voices;
    int* m_modified = nullptr;
    bool m_listening = true;
    WaveSamples m_clipboard;

    std::unique_ptr<IMenuBar> m_menuBar;
    std::unique_ptr<IMultiCellCanvas> m_client;
    std::unique_ptr<IInfoArea> m_infoArea;
    std::unique_ptr<IToolBar> m_toolBar;
    std::unique_ptr<IToolBarButton> m_buttons[7];
    std::unique_ptr<IMultiCellCanvas> m_controlRow;
    std::unique_ptr<IMultiCellCanvas> m_loopGroup;
    std::unique_ptr<IMultiCellCanvas> m_statusRow;
    std::unique_ptr<ICircularSlider> m_pan;
    std::unique_ptr<IStaticText> m_panLabel;
    std::unique_ptr<INumericSpinButton> m_frequency;
    std::unique_ptr<IStaticText> m_frequencyLabel;
    std::unique_ptr<ICheckBox> m_loop;
    std::unique_ptr<ICheckBox> m_reverse;
    std::unique_ptr<INumericSpinButton> m_loopStart;
    std::unique_ptr<INumericSpinButton> m_loopEnd;
    std::unique_ptr<IStaticText> m_loopStartLabel;
    std::unique_ptr<IStaticText> m_loopEndLabel;
    std::unique_ptr<ISlider> m_volume;
    std::unique_ptr<IStaticText> m_volumeLabel;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOverHelp;
    std::unique_ptr<IWaveDisplay> m_upper;
    std::unique_ptr<IWaveDisplay> m_lower;
    std::unique_ptr<IStaticText> m_status;
    std::unique_ptr<INumericSpinButton> m_selectionStart;
    std::unique_ptr<INumericSpinButton> m_selectionEnd;
    std::unique_ptr<IStaticText> m_selectionStartLabel;
    std::unique_ptr<IStaticText> m_selectionEndLabel;
    std::vector<std::pair<IWindow*, std::unique_ptr<IConnection>>> m_connections;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<Fit> m_fit;
};
