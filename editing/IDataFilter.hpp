/*
 * Declares a frame window that keeps its filter state in a DataFilterModel and owns its controls
 * through unique_ptr, so state and controls end with the window. Whether the secondary criteria
 * are in use is asked of the model, not stored a second time here. The control accessors
 * dereference their pointers untested, so they may be called once the controls exist.
 */
#pragma once
// The modal "Data Filter" dialog: edits the primary criteria and, when asked, the secondary
// ones after them (DataFilterModel). "~Ok" stores, "~Cancel" ends with 0. GUI thread.

#include <array>
#include <memory>

#include "editing/DataFilterModel.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ButtonWiring;
class DialogFlyOver;
class IInfoArea;
class ICheckBox;
class IGroupBox;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class ISetCanvas;
class IStaticText;
class ITextSpinButton;

class IDataFilter : public IFrameWindow {
  public:
    IDataFilter(unsigned long id, IWindow* parent, IWindow* owner, int screenWidth,
                const IRectangle& rectangle = IRectangle(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    // Must be defined where the control classes are complete: the unique_ptr members point to
    // classes that are forward declared here, and deleting them needs the full definitions.
    ~IDataFilter() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    // The frame for the screen width: the wide size above 800 pixels.
    static IRectangle defaultFramingSpec(int screenWidth);

    IDataFilter& initializePart();
    void setFilterControls();
    void filterProcedure();
    bool secondaryMode() const { return m_model.secondaryMode(); }

    // The controls, for tests.
    ICheckBox& kindBox(FilterKind kind) const { return *m_kinds[static_cast<int>(kind)]; }
    ITextSpinButton& noteLow() const { return *m_noteLow; }
    ITextSpinButton& noteHigh() const { return *m_noteHigh; }
    INumericSpinButton& numeric(unsigned long offset) const;
    ICheckBox& useSecondary() const { return *m_useSecondary; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }
    IInfoArea& infoArea() const { return *m_infoArea; }
    DialogFlyOver& flyOver() const { return *m_flyOver; }

  private:
    void build();
    DataFilterFormStruct readForm() const;

    DataFilterModel m_model;
    int m_screenWidth;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<ISetCanvas> m_kindColumn;
    // kindBox uses the number of the FilterKind as the index, so a kind passed to it must lie
    // between 0 and kFilterKinds - 1.
    std::array<std::unique_ptr<ICheckBox>, kFilterKinds> m_kinds;
    std::unique_ptr<IStaticText> m_channelText;
    std::unique_ptr<IGroupBox> m_range, m_value, m_duration;
    std::unique_ptr<ITextSpinButton> m_noteLow, m_noteHigh, m_keyLow, m_keyHigh;
    std::array<std::unique_ptr<INumericSpinButton>, 39> m_spins;  // by offset
    std::unique_ptr<ICheckBox> m_useSecondary;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    // Declared after the buttons and so destroyed before them; keep that order when adding
    // members.
    std::unique_ptr<ButtonWiring> m_wiring;
    std::unique_ptr<IInfoArea> m_infoArea;
    std::unique_ptr<DialogFlyOver> m_flyOver;
};
