#pragma once
// The modal "Rechannel" dialog: the channel, 1-16, a track moves to. Ok hands it back
// through the caller's int and ends with 1; Cancel ends with 0 and leaves the int alone.
// GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class ISetCanvas;
class IStaticText;

class IRechannel : public IFrameWindow {
  public:
    static const IString readyId;  // "IRechannel::ready"

    IRechannel(unsigned long id, IWindow* parent, IWindow* owner, int currentChannel, int& result,
               const IRectangle& rectangle, const IFrameWindow::Style& style, const char* title);
    ~IRechannel() override;

    static IRectangle defaultFramingSpec();
    static IFrameWindow::Style defaultStyle();
    static const char* defaultTitle() { return "Rechannel"; }
    // What Ok hands back for a typed value: always a channel 1-16.
    static int acceptedChannel(long typed);

    IRechannel& initializePart();
    void acceptChannel();

    IStaticText& label() const { return *m_label; }
    INumericSpinButton& channelSpin() const { return *m_channel; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void makeConnections();

    int& m_result;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_label;
    std::unique_ptr<INumericSpinButton> m_channel;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
