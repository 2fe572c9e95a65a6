/*
 * Declares one dialog class for two operations. The order of calls is construction,
 * initializePart(), setDeleteMode() if bars are to be deleted, and then cutProcedure() through the
 * OK button. The mode flag can be switched on but not off again, so a dialog put into delete mode
 * keeps that mode.
 */
#pragma once
// The modal "Cut" dialog (and "Delete" after setDeleteMode): removes whole bars of one
// track, in Cut mode into the scrap buffer, and reports the count. GUI thread, engine idle.

#include <memory>

#include "editing/BarEditCommands.hpp"
#include "platform/ui/IFrameWindow.hpp"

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

class ICut : public IFrameWindow {
  public:
    // An empty rectangle asks for the default frame, which the constructor computes from
    // screenWidth.
    ICut(unsigned long id, IWindow* parent, IWindow* owner, int numberOfBars, IMidiTrack* track,
         ILinkedSequence<CEvent>* scrapBuffer, int screenWidth,
         const IRectangle& rectangle = IRectangle(),
         const IFrameWindow::Style& style = defaultStyle(), const char* title = defaultTitle());
    // Kept out of line, since the types owned through unique_ptr are incomplete in this header.
    ~ICut() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec(int screenWidth);

    ICut& initializePart();
    void setDeleteMode();
    void cutProcedure();
    bool deleteMode() const { return m_deleteMode; }

    // The controls, for tests.
    ICheckBox& eventsBox() const { return *m_events; }
    ICheckBox& tempoBox() const { return *m_tempo; }
    IRadioButton& keepGap() const { return *m_keepGap; }
    IRadioButton& closeGap() const { return *m_closeGap; }
    IRadioButton& useFilter() const { return *m_useFilter; }
    INumericSpinButton& fromField() const { return *m_from; }
    INumericSpinButton& thruField() const { return *m_thru; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    // Neither pointer is owned, and both must stay valid until the dialog is gone. If one is null,
    // OK removes nothing.
    IMidiTrack* m_track;
    ILinkedSequence<CEvent>* m_scrap;
    int m_screenWidth;
    bool m_deleteMode = false;
    // The canvas is declared before the controls placed on it and the wiring after the buttons it
    // serves. Destruction runs backwards, so handlers go first and the canvas last.
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<ICheckBox> m_events, m_tempo;
    std::unique_ptr<IGroupBox> m_options, m_range;
    std::unique_ptr<IRadioButton> m_keepGap, m_closeGap, m_useFilter;
    std::unique_ptr<IStaticText> m_fromText, m_thruText;
    std::unique_ptr<INumericSpinButton> m_from, m_thru;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<ButtonWiring> m_wiring;
    std::unique_ptr<DialogFlyOver> m_flyOver;
};
