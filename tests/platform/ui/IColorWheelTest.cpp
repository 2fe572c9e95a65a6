#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"
#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IHandler.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

// The page canvas's side: hears the wheel's 0x601 and its first parameter.
class PickListener : public IHandler {
  public:
    std::vector<unsigned long> picked;
    bool dispatchHandlerEvent(IEvent& event) override {
        if (event.type() != IEvent::posted || event.eventId() != IColorWheel::colorPickedEvent)
            return false;
        picked.push_back(event.parameter1().asUnsignedLong());
        return true;
    }
};

}  // namespace

// A colour set by message or call is shown and reported to nobody; a pick by the user goes
// to the owner as 0x601 with the RGB integer, and to observers.
TEST(IColorWheel, ReportsOnlyTheUsersPicks) {
    Stage stage;
    PickListener listener;
    listener.handleEventsFor(&stage.canvas);
    IColorWheel wheel(44, &stage.canvas, &stage.canvas);
    settle();
    EXPECT_EQ(wheel.size(), IColorWheel::defaultSize);
    Notes notes(wheel);

    wheel.sendEvent(IColorWheel::setColorEvent, 0x808000);
    EXPECT_EQ(wheel.color(), 0x808000u);
    wheel.setColor(1193046);
    settle();
    EXPECT_EQ(wheel.color(), 1193046u);
    EXPECT_TRUE(listener.picked.empty());
    EXPECT_EQ(notes.count(IColorWheel::colorPickedId), 0);

    wheel.setColor(0xFFFFFF);
    settle();
    struct Pick {
        unsigned long at;  // the colour whose place is clicked
        unsigned long picked;
    } picks[] = {
        {0xFF0000, 0xFF0000}, {0x00FF00, 0x00FF00}, {0x0000FF, 0x0000FF}, {0xFFFFFF, 0xFFFFFF}};
    for (const Pick& p : picks) IUserInput::pickColor(wheel, wheel.pointOfColor(p.at));
    EXPECT_EQ(listener.picked,
              (std::vector<unsigned long>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    EXPECT_EQ(notes.data(IColorWheel::colorPickedId), listener.picked);
}

// The brightness bar keeps hue and saturation: half-way down a pure red is a dark red.
TEST(IColorWheel, BrightnessBarKeepsTheHue) {
    Stage stage;
    IColorWheel wheel(44, &stage.canvas, &stage.canvas);
    wheel.setColor(0xFF0000);
    settle();
    IUserInput::pickColor(wheel, wheel.pointOfBrightness(0));
    EXPECT_EQ(wheel.color(), 0x000000u);
    IUserInput::pickColor(wheel, wheel.pointOfBrightness(128));
    unsigned long red = (wheel.color() >> 16) & 0xFF;
    EXPECT_NEAR(double(red), 128.0, 2.0);
    EXPECT_EQ(wheel.color() & 0xFFFF, 0u);
    // A grey keeps the hue the disc had, so brightening it back is red again.
    IUserInput::pickColor(wheel, wheel.pointOfBrightness(255));
    EXPECT_EQ(wheel.color(), 0xFF0000u);
    wheel.setColor(0x4080C0);
    settle();
    saveScreenshotIfRequested(stage.frame, "control-color-wheel");
}
