#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlTestSupport.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

// Two groups on one canvas, as the colours page has: three column buttons, then the
// Background/Foreground pair starting a group of its own.
struct TwoGroups {
    explicit TwoGroups(IWindow& canvas) {
        for (int i = 0; i < 5; ++i) {
            IRadioButton::Style style = IRadioButton::defaultStyle();
            if (i == 0 || i == 3) style = style | IRadioButton::group;
            buttons.push_back(std::make_unique<IRadioButton>(
                20 + i, &canvas, &canvas, IRectangle(IPoint(10, 10 + 25 * i), ISize(120, 20)),
                style));
        }
        settle();
    }
    IRadioButton& operator[](int i) { return *buttons[i]; }
    std::vector<std::unique_ptr<IRadioButton>> buttons;
};

}  // namespace

// Choosing a button clears the others of its group only; the other group keeps its choice.
TEST(IRadioButton, GroupsAreExclusiveEachOnItsOwn) {
    Stage stage;
    TwoGroups radios(stage.canvas);
    radios[1].select();
    radios[3].select();
    settle();
    EXPECT_EQ(radios[0].selectedIndex(), 1);
    EXPECT_EQ(radios[4].selectedIndex(), 0);

    IUserInput::chooseRadio(radios[2]);
    IUserInput::chooseRadio(radios[4]);
    EXPECT_FALSE(radios[1].isSelected());
    EXPECT_TRUE(radios[2].isSelected());
    EXPECT_FALSE(radios[3].isSelected());
    EXPECT_TRUE(radios[4].isSelected());
    EXPECT_EQ(radios[0].selectedIndex(), 2);
    EXPECT_EQ(radios[3].selectedIndex(), 1);
}

// The user's choice notifies the chosen button; a programmatic select notifies none.
TEST(IRadioButton, OnlyTheUsersChoiceNotifies) {
    Stage stage;
    TwoGroups radios(stage.canvas);
    Notes first(radios[0]), second(radios[1]);
    radios[0].select();
    settle();
    EXPECT_EQ(first.count(IButton::buttonClickId), 0);
    IUserInput::chooseRadio(radios[1]);
    EXPECT_EQ(first.count(IButton::buttonClickId), 0);
    EXPECT_EQ(second.count(IButton::buttonClickId), 1);
    EXPECT_FALSE(radios[0].isSelected());
}

// A group with nothing chosen answers -1.
TEST(IRadioButton, NothingChosenIsMinusOne) {
    Stage stage;
    TwoGroups radios(stage.canvas);
    EXPECT_EQ(radios[2].selectedIndex(), -1);
}

// A button painted in a column's colours shows them: the colours page previews by them.
TEST(IRadioButton, ShowsItsColours) {
    Stage stage;
    IRadioButton bank(20, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(120, 20)),
                      IRadioButton::defaultStyle() | IRadioButton::group);
    bank.setText("Bank");
    bank.setBackgroundColor(IColor(128, 128, 0));
    settle();
    EXPECT_EQ(windowPixel(bank, IPoint(115, 10)), IColor(128, 128, 0));
}
