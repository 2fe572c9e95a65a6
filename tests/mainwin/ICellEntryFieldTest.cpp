#include <gtest/gtest.h>

#include "mainwin/ICellEntryField.hpp"
#include "platform/ui/IUserInput.hpp"
#include "tests/mainwin/GridTestWindow.hpp"

using namespace CellEntryFlag;

namespace {

// Opens an edit of cell (3, 3) with a field of the given format.
ICellEntryField& openField(GridTestWindow& w, unsigned length, int flags,
                           const char* text = nullptr) {
    w.grid->setEditable(1, length, flags, text);
    IUserInput::activate(w.frame);
    IUserInput::click(*w.grid, w.centreOf(3, 3));
    w.settle();
    return *w.grid->entryField();
}

}  // namespace

// Digits field of length 3: digits pass, a letter and the minus are swallowed, Backspace
// passes and a fourth digit is refused by the limit.
TEST(ICellEntryField, DigitsFieldOfThree) {
    GridTestWindow w;
    ICellEntryField& field = openField(w, 3, digits);
    IUserInput::typeText(field, "1a2-");
    EXPECT_EQ(field.text(), "12");
    IUserInput::pressKey(field, IKeyboardEvent::backSpace);
    EXPECT_EQ(field.text(), "1");
    IUserInput::typeText(field, "278");
    EXPECT_EQ(field.text(), "127");
}

// An upper-case field shows a typed q as Q.
TEST(ICellEntryField, UpperCaseField) {
    GridTestWindow w;
    ICellEntryField& field = openField(w, 5, upperCase);
    IUserInput::typeText(field, "q");
    w.settle();
    EXPECT_EQ(field.text(), "Q");
}

// Leaving a two-decimal field of length 6 holding 12 shows " 12.00"; 3.5 stays.
TEST(ICellEntryField, LosingFocusCompletesDecimals) {
    GridTestWindow w;
    ICellEntryField& field = openField(w, 6, twoDecimals);
    IUserInput::typeText(field, "12");
    ASSERT_TRUE(field.hasFocus());
    w.grid->setFocus();
    w.settle();
    EXPECT_EQ(field.text(), " 12.00");
    field.setFocus();
    field.setText("3.5");
    w.grid->setFocus();
    EXPECT_EQ(field.text(), "3.5");
}

// While keys are disabled every key is swallowed.
TEST(ICellEntryField, DisabledKeysAreSwallowed) {
    GridTestWindow w;
    ICellEntryField& field = openField(w, 3, digits);
    field.setKeysEnabled(0);
    IUserInput::typeText(field, "12");
    EXPECT_EQ(field.text(), "");
}
