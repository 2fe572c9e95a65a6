/*
 * Declares a dialog that is used in a fixed order: construct it with the record to edit, call
 * initializePart to make the buttons work, then show it modally. It holds a plain pointer to the
 * record and owns its controls and connections.
 */
#pragma once
// The modal "Tempo Edit" dialog: one tempo map row's bar and tempo. "~Ok" writes both
// fields into the record and ends with 1, "~Cancel" ends with 0. GUI thread.

#include <memory>

#include "editing/BarStruct.hpp"
#include "editing/DialogPresets.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class ITempoChange : public IFrameWindow {
  public:
    static const IString readyId;  // "ITempoChange::ready"

    // The child controls take ids at fixed offsets from id, so the ids just above it should be
    // free.
    ITempoChange(unsigned long id, IWindow* parent, IWindow* owner, BarStruct* record,
                 const IRectangle& rect = defaultFramingSpec(),
                 const IFrameWindow::Style& style = defaultStyle(),
                 const char* title = defaultTitle());
    ~ITempoChange() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    ITempoChange& initializePart();
    bool makeConnections();
    void acceptTempo();

    // The controls, for tests.
    INumericSpinButton& barField() const { return *m_bar; }
    INumericSpinButton& tempoField() const { return *m_tempo; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void layOut();

    // Not owned, and may be null; it has to outlive the dialog.
    BarStruct* m_record;
    // These starting values stay in place only without a record, and acceptTempo does not read
    // them then.
    SpinPresetStruct m_barPreset{1, 1};
    SpinPresetStruct m_tempoPreset{120, 120};
    // Members are destroyed in reverse order, so the controls go before the canvas that is their
    // parent, and the connections go before the buttons.
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_barText;
    std::unique_ptr<INumericSpinButton> m_bar;
    std::unique_ptr<IStaticText> m_tempoText;
    std::unique_ptr<INumericSpinButton> m_tempo;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IConnection> m_okConnection;
    std::unique_ptr<IConnection> m_cancelConnection;
};
