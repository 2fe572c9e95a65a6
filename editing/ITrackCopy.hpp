#pragma once
// The modal "Track Copy" window: the number of the track to copy the selected one to.
// Ok hands the number back through the caller's int and ends with 1; Cancel ends with 0
// and leaves the int alone. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class ISetCanvas;
class IStaticText;

class ITrackCopy : public IFrameWindow {
  public:
    ITrackCopy(unsigned long id, IWindow* parent, IWindow* owner, int highestTrack, int& result,
               const IRectangle& rectangle, const IFrameWindow::Style& style, const char* title);
    ~ITrackCopy() override;

    static IRectangle defaultFramingSpec();
    static IFrameWindow::Style defaultStyle();
    static const char* defaultTitle() { return "Track Copy"; }

    ITrackCopy& initializePart();
    void acceptTrack();

    INumericSpinButton& targetSpin() const { return *m_target; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    int& m_result;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_label;
    std::unique_ptr<INumericSpinButton> m_target;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
