#include <gtest/gtest.h>

#include <thread>

#include "ControlTestSupport.hpp"
#include "platform/ui/ICheckBox.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

// A user's click toggles the box and notifies; select() from the program changes the mark
// without a notification, so a window that fills its boxes hears nothing of it.
TEST(ICheckBox, UserClickNotifiesProgrammaticSelectDoesNot) {
    Stage stage;
    ICheckBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(22, 18)));
    Notes notes(box);
    settle();

    box.select();
    settle();
    EXPECT_TRUE(box.isSelected());
    EXPECT_EQ(notes.count(IButton::buttonClickId), 0);

    IUserInput::check(box);
    EXPECT_FALSE(box.isSelected());
    IUserInput::check(box);
    EXPECT_TRUE(box.isSelected());
    EXPECT_EQ(notes.count(IButton::buttonClickId), 2);

    box.deselect();
    settle();
    EXPECT_FALSE(box.isSelected());
    EXPECT_EQ(notes.count(IButton::buttonClickId), 2);
}

// A worker may set the mark and read it back once the GUI thread has shown it.
TEST(ICheckBox, SelectFromWorkerIsPosted) {
    Stage stage;
    ICheckBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(80, 18)));
    box.setText("~Use Filter");
    std::thread worker([&] { box.select(); });
    worker.join();
    EXPECT_FALSE(box.isSelected());
    settle();
    EXPECT_TRUE(box.isSelected());
    EXPECT_EQ(box.text(), "~Use Filter");
}
