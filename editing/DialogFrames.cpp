#include "editing/DialogFrames.hpp"

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IButton.hpp"

IFrameWindow::Style trackDialogStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::dialogBorder |
           IFrameWindow::dialogBackground;
}

IRectangle rectangleBelowTop(int x, int belowTop, const ISize& size) {
    const int bottom = IApplication::current().screenSize().height() - belowTop;
    return IRectangle(IPoint(x, bottom > 0 ? bottom : 0), size);
}

IFont dialogFont() {
    return IFont("WarpSans", 9);
}

IFont dialogButtonFont() {
    IFont font("WarpSans", 9);
    font.setBold();
    return font;
}

void connectOkAndCancel(IFrameWindow& dialog, IPushButton& ok, IPushButton& cancel,
                        std::function<void()> onOk,
                        std::vector<std::unique_ptr<IConnection>>& connections) {
    auto okConnection = std::make_unique<IConnection>(IButton::buttonClickId, std::move(onOk));
    okConnection->handleNotificationsFor(ok);
    connections.push_back(std::move(okConnection));
    auto cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [&dialog] { dialog.dismiss(0); });
    cancelConnection->handleNotificationsFor(cancel);
    connections.push_back(std::move(cancelConnection));
}
