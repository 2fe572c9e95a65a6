/*
 * Declares a dialog that works directly on a record owned by its opener. The presets link the
 * filling of the fields to the moment Ok is pressed, and the order of the members settles which
 * controls are destroyed first.
 */
#pragma once
// The modal "Meter Change" dialog: one meter map row's bar, numerator and denominator.
// "~Ok" writes the three fields into the record and ends with 1, "~Cancel" ends with 0.
// GUI thread.

#include <memory>

#include "editing/DialogPresets.hpp"
#include "editing/MeterStruct.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;
class ITextSpinButton;

class IMeterChange : public IFrameWindow {
  public:
    static const IString readyId;  // "IMeterChange::ready"

    IMeterChange(unsigned long id, IWindow* parent, IWindow* owner, MeterStruct* record,
                 const IRectangle& rect = defaultFramingSpec(),
                 const IFrameWindow::Style& style = defaultStyle(),
                 const char* title = defaultTitle());
    // Needs a body in the source file, because the control classes are only declared above and
    // unique_ptr must see them complete to delete them.
    ~IMeterChange() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    // Call once after construction; without it neither button responds.
    IMeterChange& initializePart();
    bool makeConnections();
    void acceptMeter();

    // The controls, for tests.
    INumericSpinButton& barField() const { return *m_bar; }
    INumericSpinButton& numeratorField() const { return *m_numerator; }
    ITextSpinButton& denominatorField() const { return *m_denominator; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void buildFields(unsigned long id);
    void buildButtons(unsigned long id);
    void preset();

    // Borrowed, may be null, and must outlive the dialog.
    MeterStruct* m_record;
    // These starting values stay in use when there is no record; otherwise preset() replaces all
    // three.
    SpinPresetStruct m_barPreset{1, 1};
    SpinPresetStruct m_numeratorPreset{4, 4};
    ItemPresetStruct m_denominatorPreset{4, 2};
    // Members are destroyed in reverse order, so each canvas goes after the controls placed on it.
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_barText;
    std::unique_ptr<INumericSpinButton> m_bar;
    std::unique_ptr<IStaticText> m_numeratorText;
    std::unique_ptr<INumericSpinButton> m_numerator;
    std::unique_ptr<IStaticText> m_denominatorText;
    std::unique_ptr<ITextSpinButton> m_denominator;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IConnection> m_okConnection;
    std::unique_ptr<IConnection> m_cancelConnection;
};
