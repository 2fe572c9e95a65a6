#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ISlider.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

// A slider of 65 ticks holds 0 to 64; the user's moves and the program's notify each change
// of tick with the new tick.
TEST(ISlider, SixtyFiveTicksHoldZeroToSixtyFour) {
    Stage stage;
    ISlider volume(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(200, 40)),
                   65);
    Notes notes(volume);
    volume.moveArmToTick(64);
    settle();
    EXPECT_EQ(volume.armTickOffset(), 64u);
    volume.moveArmToTick(100);
    volume.moveArmToTick(64);
    settle();
    EXPECT_EQ(volume.armTickOffset(), 64u);
    EXPECT_EQ(notes.data(ISlider::positionChangedId), std::vector<unsigned long>{64});

    IUserInput::moveSliderToTick(volume, 61);
    EXPECT_EQ(volume.armTickOffset(), 61u);
    EXPECT_EQ(notes.data(ISlider::positionChangedId), (std::vector<unsigned long>{64, 63, 62, 61}));
}

// A click on the dial sets the value at the point clicked, at both ends and between; the
// program's setValue notifies a change too, never the same value twice.
TEST(ICircularSlider, ClickSetsValueAtThePoint) {
    Stage stage;
    ICircularSlider pan(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(80, 65)),
                        ICircularSlider::defaultStyle() | ICircularSlider::noNumber);
    pan.setArmRange(0, 127).setValue(64);
    settle();
    Notes notes(pan);
    for (long v : {127L, 0L, 1L, 63L, 100L}) {
        IUserInput::turnDial(pan, v);
        EXPECT_EQ(pan.value(), v);
    }
    EXPECT_EQ(notes.data(ICircularSlider::valueChangedId),
              (std::vector<unsigned long>{127, 0, 1, 63, 100}));
    pan.setValue(100);
    pan.setValue(20);
    settle();
    EXPECT_EQ(notes.count(ICircularSlider::valueChangedId), 6);
    EXPECT_EQ(pan.value(), 20);
}

// A range that no longer holds the value brings the value into it, and says so.
TEST(ICircularSlider, NarrowerRangeClampsValue) {
    Stage stage;
    ICircularSlider volume(10, &stage.canvas, &stage.canvas,
                           IRectangle(IPoint(10, 10), ISize(80, 65)));
    volume.setArmRange(0, 255).setValue(200);
    settle();
    Notes notes(volume);
    volume.setArmRange(0, 100);
    settle();
    EXPECT_EQ(volume.value(), 100);
    EXPECT_EQ(notes.count(ICircularSlider::valueChangedId), 1);
    saveScreenshotIfRequested(stage.frame, "control-circular-slider");
}
