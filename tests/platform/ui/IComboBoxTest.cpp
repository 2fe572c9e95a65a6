#include <gtest/gtest.h>

#include <thread>

#include "ControlTestSupport.hpp"
#include "platform/ui/IComboBox.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

void fill(IComboBox& box) {
    box.addAsLast("(none)").addAsLast("0 - Acoustic Grand").addAsLast("1 - Bright Piano");
    settle();
}

}  // namespace

// Choosing a line, by the user or the program, shows its text, makes it the selected line
// and notifies the text change once; choosing the line already shown notifies nothing.
TEST(IComboBox, SelectingALineNotifiesTheTextChange) {
    for (IComboBox::Type type : {IComboBox::dropDownType, IComboBox::readOnlyDropDownType}) {
        SCOPED_TRACE(int(type));
        Stage stage;
        IComboBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 200), ISize(200, 24)),
                      type);
        fill(box);
        Notes notes(box);
        box.select(0);
        settle();
        int afterFirst = notes.count(IComboBox::textChangedId);
        box.select(2);
        settle();
        EXPECT_EQ(box.selection(), 2);
        EXPECT_EQ(box.text(), "1 - Bright Piano");
        EXPECT_EQ(notes.count(IComboBox::textChangedId), afterFirst + 1);

        IUserInput::selectComboLine(box, 1);
        EXPECT_EQ(box.selection(), 1);
        EXPECT_EQ(box.text(), "0 - Acoustic Grand");
        EXPECT_EQ(notes.count(IComboBox::textChangedId), afterFirst + 2);
        IUserInput::selectComboLine(box, 1);
        EXPECT_EQ(notes.count(IComboBox::textChangedId), afterFirst + 2);
    }
}

// The entry limit holds for typing; each typed character is a text change.
TEST(IComboBox, TypingStopsAtTheLimit) {
    Stage stage;
    IComboBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 200), ISize(200, 24)));
    box.setLimit(60);
    settle();
    Notes notes(box);
    box.setFocus();
    IString typed;
    for (int i = 0; i < 70; ++i) typed += IString(char('a' + i % 26));
    IUserInput::typeText(box, typed);
    EXPECT_EQ(box.text().length(), 60u);
    EXPECT_EQ(box.limit(), 60u);
    EXPECT_EQ(notes.count(IComboBox::textChangedId), 60);
    // Typed text is the field's own: it adds no line.
    EXPECT_EQ(box.count(), 0u);
}

// removeAll empties list and field; a read-only box sets its text only to one of its lines.
TEST(IComboBox, RemoveAllAndReadOnlyText) {
    Stage stage;
    IComboBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 200), ISize(200, 24)),
                  IComboBox::readOnlyDropDownType);
    fill(box);
    box.setText("1 - Bright Piano");
    settle();
    EXPECT_EQ(box.selection(), 2);
    box.setText("not a line");
    settle();
    EXPECT_EQ(box.selection(), IComboBox::notFound);
    fill(box);
    box.select(1);
    box.removeAll();
    settle();
    EXPECT_EQ(box.count(), 0u);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.selection(), IComboBox::notFound);
}

// Lines added from a worker arrive in order on the GUI thread.
TEST(IComboBox, LinesFromWorkerArriveInOrder) {
    Stage stage;
    IComboBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 200), ISize(200, 24)));
    std::thread worker([&] {
        for (int i = 0; i < 128; ++i) box.addAsLast(IString(i));
        box.select(127);
    });
    worker.join();
    settle();
    ASSERT_EQ(box.count(), 128u);
    EXPECT_EQ(box.itemText(5), "5");
    EXPECT_EQ(box.selection(), 127);
}
