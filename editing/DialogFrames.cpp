#include "editing/DialogFrames.hpp"

#include "platform/ui/IApplication.hpp"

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
