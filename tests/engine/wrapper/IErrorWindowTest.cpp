/*
 * Opens real error windows for several codes, checks what their controls show, and checks that
 * closing one destroys it. Each test creates its window with new, because a closed window deletes
 * itself; the tests that never close theirs delete it by hand. A flag in the test's own scope
 * records the destruction, so it can be read once the window is gone.
 */
#include <gtest/gtest.h>

#include "engine/wrapper/IError.hpp"
#include "engine/wrapper/RealTimeMidiErrorTexts.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"

namespace {

// An error window that tells when it has been deleted.
class WatchedError : public IError {
  public:
    WatchedError(unsigned code, bool& deleted)
        : IError(code, 15000, IWindow::desktopWindow(), nullptr), m_deleted(deleted) {}
    // Writes through the reference to the caller's flag, which therefore has to outlive the
    // window.
    ~WatchedError() override { m_deleted = true; }

  private:
    bool& m_deleted;
};

// Handles the events waiting after a show, click or close, so that the checks see their effect.
void settle() {
    IApplication::current().processEvents();
}

}  // namespace

// The children carry the frame's id + 1, + 2 and + 3 and show the code's title and lines.
TEST(IErrorWindow, ShowsTitleAndLinesOfCode) {
    bool deleted = false;
    auto* window = new WatchedError(7018, deleted);
    window->initializePart().show();
    settle();
    EXPECT_EQ(window->title(), "Error Information");
    EXPECT_EQ(window->titleLine().id(), 15001u);
    EXPECT_EQ(window->messageArea().id(), 15002u);
    EXPECT_EQ(window->okButton().id(), 15003u);
    EXPECT_EQ(window->titleLine().text(), "Driver can only receive messages");
    EXPECT_EQ(window->titleLine().limit(), 100u);
    EXPECT_EQ(window->okButton().text(), "~Ok");
    RealTimeMidiErrorText text = realTimeMidiErrorText(7018);
    // A wrong count ends the test here, before the loop asks for lines that may not exist. Line
    // numbers start at 1 and the vector's indexes at 0, hence i + 1.
    ASSERT_EQ(window->messageArea().numberOfLines(), text.lines.size());
    for (std::size_t i = 0; i < text.lines.size(); ++i)
        EXPECT_EQ(window->messageArea().lineAt(i + 1), text.lines[i]);
    EXPECT_GE(window->messageArea().size().width(), 362);
    EXPECT_GE(window->titleLine().size().width(), 364);
    saveScreenshotIfRequested(*window, "error-window-7018");
    delete window;
    EXPECT_TRUE(deleted);
}

// Code 7005 shows "RTMIDI error" and the single line with the code.
TEST(IErrorWindow, OtherCodeShowsOneLine) {
    bool deleted = false;
    auto* window = new WatchedError(7005, deleted);
    window->initializePart().show();
    settle();
    EXPECT_EQ(window->titleLine().text(), "RTMIDI error");
    EXPECT_EQ(window->messageArea().numberOfLines(), 1u);
    EXPECT_EQ(window->messageArea().lineAt(1), "Error with RTMIDI: Error Code:7005");
    saveScreenshotIfRequested(*window, "error-window-7005");
    delete window;
}

// A click on OK closes the window, which then deletes itself.
TEST(IErrorWindow, OkClosesAndDeletes) {
    bool deleted = false;
    auto* window = new WatchedError(7003, deleted);
    window->initializePart().show();
    settle();
    IPushButton& ok = window->okButton();
    // Half the width and height hits the middle of the button whatever size the layout gave it.
    IUserInput::click(ok, IPoint(ok.size().width() / 2, ok.size().height() / 2));
    // The window is deleted while these events run, so neither window nor ok may be used
    // afterwards.
    settle();
    EXPECT_TRUE(deleted);
}

// Closing through the window manager deletes it too.
TEST(IErrorWindow, WindowManagerCloseDeletes) {
    bool deleted = false;
    auto* window = new WatchedError(7001, deleted);
    window->initializePart().show();
    settle();
    IUserInput::closeByWindowManager(*window);
    // As with the button, only the flag may be read after this call.
    settle();
    EXPECT_TRUE(deleted);
}
