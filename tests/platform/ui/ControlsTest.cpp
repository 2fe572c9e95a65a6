#include <gtest/gtest.h>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/ISplitCanvas.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "platform/ui/IViewPort.hpp"

// Spins notify changes only: a spin to the value already shown is silent.
TEST(Controls, SpinsNotifyChangesOnly) {
    IFrameWindow frame(50);
    INumericSpinButton tempo(51, &frame, &frame);
    tempo.setRange(8, 500).spinTo(120);
    ITextSpinButton key(52, &frame, &frame);
    for (const char* name : {"C+ ", "G+ ", "D+ "}) key.addAsLast(name);
    int tempoChanges = 0, keyChanges = 0;
    IConnection t(INumericSpinButton::valueChangedId, [&] { ++tempoChanges; });
    IConnection k(ITextSpinButton::valueChangedId, [&] { ++keyChanges; });
    t.handleNotificationsFor(tempo);
    k.handleNotificationsFor(key);
    tempo.spinTo(120);
    tempo.spinTo(121);
    tempo.spinTo(9999);
    EXPECT_EQ(tempo.value(), 500);
    key.spinTo(0);
    key.spinTo(2);
    key.spinTo(7);  // no such item: nothing
    EXPECT_EQ(tempoChanges, 2);
    EXPECT_EQ(keyChanges, 1);
    EXPECT_EQ(key.value(), "D+ ");
    EXPECT_EQ(key.numberOfItems(), 3u);
}

// A range or value past what an int holds (a byte length over 2 GB) stops at its edge
// instead of wrapping round; up to 9,999,999 is typed as it is.
TEST(Controls, SpinRangesPastIntStopAtTheEdge) {
    IFrameWindow frame(55);
    INumericSpinButton bytes(56, &frame, &frame);
    bytes.setRange(0, 3000000000L).spinTo(3000000000L);
    EXPECT_EQ(bytes.highest(), 2147483647L);
    EXPECT_EQ(bytes.value(), 2147483647L);
    bytes.setRange(0, 9999999).setLimit(8);
    bytes.setFocus();
    IUserInput::pressKey(bytes, IKeyboardEvent::end);
    for (int i = 0; i < 10; ++i) IUserInput::pressKey(bytes, IKeyboardEvent::backSpace);
    IUserInput::typeText(bytes, "9999999");
    EXPECT_EQ(bytes.value(), 9999999);
}

// A tool-bar button shows its bitmap from the resources and notifies its click.
TEST(Controls, ToolBarButtonBitmapAndClick) {
    IResourceLibrary::current().addBitmap(61, {2, {"rk", "kr"}, {{'r', 0xFF0000}, {'k', 0}}});
    IFrameWindow frame(60, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 300, 200));
    IToolBar bar(62, &frame);
    IToolBarButton withBitmap(61, &bar, &frame);
    IToolBarButton withoutBitmap(63, &bar, &frame);
    bar.addAsLast(&withBitmap, true).addAsLast(&withoutBitmap, true);
    EXPECT_TRUE(withBitmap.hasBitmap());
    EXPECT_FALSE(withoutBitmap.hasBitmap());
    int clicks = 0;
    IConnection c(IButton::buttonClickId, [&] { ++clicks; });
    c.handleNotificationsFor(withBitmap);
    frame.show();
    IUserInput::click(withBitmap, IPoint(2, 2));
    withBitmap.disable();
    IUserInput::click(withBitmap, IPoint(2, 2));
    EXPECT_EQ(clicks, 1);
}

// The split canvas gives each pane its share but never less than its minimum; the view
// port keeps its view window at least at its minimum size and scrolls the rest.
TEST(Controls, SplitSharesAndViewPortScrolls) {
    IFrameWindow frame(70, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 400, 300));
    ISplitCanvas split(71, &frame, &frame);
    ICanvas strip(72, &split, &split);
    IViewPort port(73, &split, &split);
    ICanvas big(74, &port, &port);
    big.setMinimumSize(ISize(700, 600));
    port.setViewWindow(&big);
    strip.setMinimumSize(ISize(10, 40));
    split.setSplitWindowPercentage(&strip, 0).setSplitWindowPercentage(&port, 100);
    frame.setClient(&split);
    frame.show();
    IApplication::current().processEvents();
    split.applyPercentages();
    IApplication::current().processEvents();
    EXPECT_EQ(strip.size().height(), 40);
    EXPECT_GT(port.size().height(), 200);
    EXPECT_GE(port.viewWindowSize().width(), 700);
    EXPECT_GE(port.viewWindowSize().height(), 600);
    EXPECT_LT(port.viewPortSize().width(), 700);
}
