#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/ISelectHandler.hpp"
#include "platform/ui/ISliderArmHandler.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

// One handler on a canvas hears the controls it owns, as a mixer strip does.
class Strip : public ISelectHandler, public ISliderArmHandler {
  public:
    bool handles = true;
    std::vector<unsigned long> selects, enters;
    std::vector<std::pair<unsigned long, unsigned long>> positions;  // control id, value

    bool dispatchHandlerEvent(IEvent& event) override {
        return ISelectHandler::dispatchHandlerEvent(event) ||
               ISliderArmHandler::dispatchHandlerEvent(event);
    }
    void handle(IWindow* window) {
        ISelectHandler::handleEventsFor(window);
        ISliderArmHandler::handleEventsFor(window);
    }

  protected:
    bool selected(IControlEvent& event) override {
        selects.push_back(event.window()->id());
        return handles;
    }
    bool enter(IControlEvent& event) override {
        enters.push_back(event.parameter1().asUnsignedLong());
        return handles;
    }
    bool positionChanged(IControlEvent& event) override {
        positions.emplace_back(event.window()->id(), event.parameter1().asUnsignedLong());
        return handles;
    }
};

}  // namespace

// The owner's handler hears the user's clicks and the dial's moves of the controls it owns;
// the program's select of a button sends nothing.
TEST(ISelectHandler, OwnerHearsItsControls) {
    Stage stage;
    Strip strip;
    strip.handle(&stage.canvas);
    ICheckBox echo(15681, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(22, 18)));
    IRadioButton left(20, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 40), ISize(80, 20)),
                      IRadioButton::defaultStyle() | IRadioButton::group);
    ICircularSlider pan(15628, &stage.canvas, &stage.canvas,
                        IRectangle(IPoint(100, 10), ISize(80, 65)));
    pan.setArmRange(0, 127);
    settle();
    strip.positions.clear();

    echo.select();
    left.select();
    settle();
    EXPECT_TRUE(strip.selects.empty());
    IUserInput::check(echo);
    IUserInput::chooseRadio(left);
    IUserInput::turnDial(pan, 127);
    EXPECT_EQ(strip.selects, (std::vector<unsigned long>{15681, 20}));
    EXPECT_EQ(strip.positions,
              (std::vector<std::pair<unsigned long, unsigned long>>{{15628, 127}}));
}

// A handler on the control itself comes first; when it handles the event the owner's does
// not see it, while the notifications still follow.
TEST(ISelectHandler, ControlHandlerComesFirst) {
    Stage stage;
    Strip owner, own;
    owner.handle(&stage.canvas);
    IListBox box(30, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(150, 120)));
    box.addAsLast("one").addAsLast("two");
    own.handle(&box);
    settle();
    Notes notes(box);

    IUserInput::selectListRow(box, 1);
    IUserInput::doubleClickListRow(box, 0);
    EXPECT_FALSE(own.selects.empty());
    EXPECT_EQ(own.enters, std::vector<unsigned long>{0});
    EXPECT_TRUE(owner.selects.empty());
    EXPECT_TRUE(owner.enters.empty());
    EXPECT_EQ(notes.data(IListBox::enterId), std::vector<unsigned long>{0});

    own.handles = false;
    IUserInput::doubleClickListRow(box, 1);
    EXPECT_EQ(owner.enters, std::vector<unsigned long>{1});
}
