/*
 * Declares a dialog that borrows the track and the scrap buffer and owns its controls, which it
 * exposes through accessors. Callers construct it, call initializePart() to connect the buttons,
 * and then show it.
 */
#pragma once
// The modal "Paste" dialog: inserts the scrap buffer at a bar, a number of times, merged
// or after opening a gap, and reports the count. GUI thread, engine idle.

#include <memory>

#include "editing/BarEditCommands.hpp"
#include "platform/ui/IFrameWindow.hpp"

// Forward declarations are enough for the unique_ptr members only because the destructor is
// defined in the .cpp, where these types are complete.
class ButtonWiring;
class DialogFlyOver;
class ICheckBox;
class IGroupBox;
class IMidiTrack;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IRadioButton;
class ISetCanvas;
class IStaticText;

class IPaste : public IFrameWindow {
  public:
    IPaste(unsigned long id, IWindow* parent, IWindow* owner, IMidiTrack* track,
           ILinkedSequence<CEvent>* scrapBuffer, int screenWidth,
           const IRectangle& rectangle = defaultFramingSpec(),
           const IFrameWindow::Style& style = defaultStyle(), const char* title = defaultTitle());
    ~IPaste() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IPaste& initializePart();
    void pasteProcedure();

    INumericSpinButton& repetitionsField() const { return *m_repetitions; }
    IRadioButton& mergeButton() const { return *m_merge; }
    IRadioButton& gapButton() const { return *m_gap; }
    ICheckBox& eventsBox() const { return *m_events; }
    ICheckBox& tempoBox() const { return *m_tempo; }
    INumericSpinButton& barField() const { return *m_bar; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    // Both pointers are borrowed and may be null; they must stay valid until the dialog has
    // closed.
    IMidiTrack* m_track;
    ILinkedSequence<CEvent>* m_scrap;
    // Members are destroyed in reverse order, so the order here matters: the wiring goes before
    // the buttons it is connected to, the buttons before their m_buttons parent, and the canvas
    // that holds them all goes last.
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_repetitionsText, m_fromText;
    std::unique_ptr<INumericSpinButton> m_repetitions, m_bar;
    std::unique_ptr<IGroupBox> m_options;
    std::unique_ptr<IRadioButton> m_merge, m_gap;
    std::unique_ptr<ICheckBox> m_events, m_tempo;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<ButtonWiring> m_wiring;
    std::unique_ptr<DialogFlyOver> m_flyOver;
};
