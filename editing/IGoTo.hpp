#pragma once
// The modal "Go To" dialog: a bar (1-999) and a beat (1 to the highest beat). On entry the
// bar reference holds the highest beat; "~Ok" writes both and ends with 1, "~Cancel" ends
// with 0 and leaves them. The dialog deletes itself when it closes unless its opener turns
// that off. GUI thread.

#include <cstdint>
#include <memory>

#include "platform/ui/IFrameWindow.hpp"

class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;
class ButtonWiring;

class IGoTo : public IFrameWindow {
  public:
    static const IString readyId;  // "IGoTo::ready"

    IGoTo(unsigned long id, IWindow* parent, IWindow* owner, std::int32_t& bar, std::int32_t& beat,
          const IRectangle& rect = defaultFramingSpec(),
          const IFrameWindow::Style& style = defaultStyle(), const char* title = defaultTitle());
    ~IGoTo() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IGoTo& initializePart();
    void accept();

    // The controls, for tests.
    INumericSpinButton& barField() const { return *m_bar; }
    INumericSpinButton& beatField() const { return *m_beat; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    std::int32_t& m_barValue;
    std::int32_t& m_beatValue;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_barText;
    std::unique_ptr<INumericSpinButton> m_bar;
    std::unique_ptr<IStaticText> m_beatText;
    std::unique_ptr<INumericSpinButton> m_beat;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<ButtonWiring> m_wiring;
};
