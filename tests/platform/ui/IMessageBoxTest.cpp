#include <gtest/gtest.h>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMessageBox.hpp"

// The test answerer replies in place of the user; a box without a title of its own shows
// its owner's title.
TEST(IMessageBox, TestAnswererRepliesWithOwnersTitle) {
    IFrameWindow owner(40, IWindow::desktopWindow(), nullptr, IRectangle(),
                       IFrameWindow::defaultStyle(), "Kestrune Sequencer");
    IMessageBox::Question seen;
    IMessageBox::setTestAnswerer([&](const IMessageBox::Question& q) {
        seen = q;
        return IMessageBox::yes;
    });
    IMessageBox box(&owner);
    EXPECT_EQ(box.show("Would you like to save your changes?", IMessageBox::yesNoButton),
              IMessageBox::yes);
    EXPECT_EQ(seen.title, "Kestrune Sequencer");
    EXPECT_EQ(seen.text, "Would you like to save your changes?");
    EXPECT_EQ(seen.style, unsigned(IMessageBox::yesNoButton));
    box.setTitle("Rechannel");
    box.show(IException("File is Type 0"));
    EXPECT_EQ(seen.title, "Rechannel");
    EXPECT_EQ(seen.text, "File is Type 0");
    IMessageBox::clearTestAnswerer();
}
