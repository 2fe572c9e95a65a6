/*
 * Declares a dialog that is used in three steps: construct it, call initializePart() to connect
 * the buttons, then let OK run copyProcedure(). The accessors hand out references to controls the
 * dialog owns, valid only while it lives.
 */
#pragma once
// The modal "Copy" dialog: copies whole bars of one track into the scrap buffer and
// reports the count. GUI thread, engine idle.

#include <memory>

#include "editing/BarEditCommands.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ButtonWiring;
class DialogFlyOver;
class ICheckBox;
class IMidiTrack;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class ISetCanvas;
class IStaticText;

class ICopy : public IFrameWindow {
  public:
    ICopy(unsigned long id, IWindow* parent, IWindow* owner, int numberOfBars, IMidiTrack* track,
          ILinkedSequence<CEvent>* scrapBuffer, int screenWidth,
          const IRectangle& rectangle = defaultFramingSpec(),
          const IFrameWindow::Style& style = defaultStyle(), const char* title = defaultTitle());
    // Defined in the source file because the unique_ptr members point to types that are only
    // declared here; deleting them needs the full types.
    ~ICopy() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    ICopy& initializePart();
    void copyProcedure();

    ICheckBox& eventsBox() const { return *m_events; }
    ICheckBox& tempoBox() const { return *m_tempo; }
    ICheckBox& filterBox() const { return *m_filter; }
    INumericSpinButton& fromField() const { return *m_from; }
    INumericSpinButton& toField() const { return *m_to; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    // Track and scrap buffer are borrowed and must outlive the dialog. Either may be null, in
    // which case nothing is copied.
    IMidiTrack* m_track;
    ILinkedSequence<CEvent>* m_scrap;
    int m_screenWidth;
    // Members are destroyed in reverse order: fly-over and wiring go before the buttons, and the
    // controls before the canvases that hold them. Keep the canvases first.
    std::unique_ptr<IMultiCellCanvas> m_canvas, m_rangeCanvas;
    std::unique_ptr<ICheckBox> m_events, m_tempo, m_filter;
    std::unique_ptr<IStaticText> m_fromText, m_toText;
    std::unique_ptr<INumericSpinButton> m_from, m_to;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<ButtonWiring> m_wiring;
    std::unique_ptr<DialogFlyOver> m_flyOver;
};
