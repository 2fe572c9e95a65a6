#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/ITimer.hpp"
#include "platform/ui/IUserInput.hpp"

namespace {

class CloseGuard : public ICommandHandler {
  public:
    bool refuse = true;
    int asked = 0;

  protected:
    bool systemCommand(ICommandEvent& e) override {
        if (e.commandId() != closeCommandId) return false;
        ++asked;
        return refuse;
    }
};

class WatchedFrame : public IFrameWindow {
  public:
    explicit WatchedFrame(bool& deleted) : IFrameWindow(20), m_deleted(deleted) {}
    ~WatchedFrame() override { m_deleted = true; }

  private:
    bool& m_deleted;
};

void settle() {
    IApplication::current().processEvents();
}

}  // namespace

// showModally returns the result given to dismiss.
TEST(IFrameWindow, ModalResultFromDismiss) {
    IFrameWindow frame(20, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(0, 0), ISize(100, 80)));
    ITimer::singleShot(0, [&] { frame.dismiss(1); });
    EXPECT_EQ(frame.showModally(), 1u);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(frame.isModal());
}

// A close through the window manager ends a modal frame with 0.
TEST(IFrameWindow, WindowManagerCloseGivesZero) {
    IFrameWindow frame(20, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(0, 0), ISize(100, 80)));
    ITimer::singleShot(0, [&] { IUserInput::closeByWindowManager(frame); });
    EXPECT_EQ(frame.showModally(), 0u);
}

// The system close reaches command handlers as a system command; handling it refuses the close.
TEST(IFrameWindow, HandlerCanRefuseSystemClose) {
    IFrameWindow frame(20, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(0, 0), ISize(100, 80)));
    CloseGuard guard;
    guard.handleEventsFor(&frame);
    frame.show();
    IUserInput::closeByWindowManager(frame);
    EXPECT_EQ(guard.asked, 1);
    EXPECT_TRUE(frame.isVisible());
    guard.refuse = false;
    frame.postEvent(IWindow::systemCommand, ICommandHandler::closeCommandId);
    settle();
    EXPECT_EQ(guard.asked, 2);
    EXPECT_FALSE(frame.isVisible());
}

// An auto-deleting frame deletes its object once closed; without auto-delete it only hides.
TEST(IFrameWindow, AutoDeleteOnClose) {
    bool deleted = false;
    auto* frame = new WatchedFrame(deleted);
    frame->setAutoDeleteObject();
    frame->show();
    IUserInput::closeByWindowManager(*frame);
    EXPECT_FALSE(deleted);  // not inside the close itself
    settle();
    EXPECT_TRUE(deleted);

    bool kept = false;
    auto* plain = new WatchedFrame(kept);
    plain->show();
    plain->close();
    settle();
    EXPECT_FALSE(kept);
    delete plain;
}

// The title and the client window.
TEST(IFrameWindow, TitleAndClient) {
    IFrameWindow frame(20, IWindow::desktopWindow(), nullptr, IRectangle(),
                       IFrameWindow::defaultStyle(), "Mixer");
    EXPECT_EQ(frame.title(), "Mixer");
    IFrameWindow::Style style = IFrameWindow::defaultStyle() | IFrameWindow::visible;
    EXPECT_TRUE(style.has(IFrameWindow::titleBar));
}

// Activating a frame takes the activity from the one that had it; a hidden frame is never
// active and cannot be activated.
TEST(IFrameWindow, ActivateMovesTheActivity) {
    IFrameWindow first(21, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 200, 100));
    IFrameWindow second(22, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 200, 100));
    IFrameWindow hidden(23, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 200, 100));
    first.show();
    second.show();
    settle();
    first.activate();
    settle();
    EXPECT_TRUE(first.isActive());
    EXPECT_FALSE(second.isActive());
    second.activate();
    settle();
    EXPECT_TRUE(second.isActive());
    EXPECT_FALSE(first.isActive());
    hidden.activate();
    settle();
    EXPECT_FALSE(hidden.isActive());
    EXPECT_TRUE(second.isActive());
}

// A frame shown without activating is visible while the frame that was active stays so;
// activating it later is not undone.
TEST(IFrameWindow, ShowWithoutActivatingKeepsTheActiveFrame) {
    IFrameWindow first(24, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 200, 100));
    IFrameWindow quiet(25, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 200, 100));
    first.show();
    settle();
    first.activate();
    settle();
    ASSERT_TRUE(first.isActive());
    quiet.showWithoutActivating();
    settle();
    EXPECT_TRUE(quiet.isVisible());
    EXPECT_FALSE(quiet.isActive());
    EXPECT_TRUE(first.isActive());
    quiet.activate();
    settle();
    EXPECT_TRUE(quiet.isActive());
    EXPECT_FALSE(first.isActive());
}

// An end asked while no event loop runs (tests, or before the program's loop starts) ends
// nothing: a modal loop entered later still runs until it is dismissed.
TEST(IFrameWindow, EndOutsideAnyLoopLeavesLaterModalsRunning) {
    const IRectangle rect(0, 0, 200, 100);
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"application exit", [] { IApplication::current().exit(0); }},
        {"last shown frame closed",
         [&rect] {
             IFrameWindow frame(26, IWindow::desktopWindow(), nullptr, rect);
             frame.show();
             frame.close();
         }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        end();
        IFrameWindow dialog(27, IWindow::desktopWindow(), nullptr, rect);
        ITimer::singleShot(0, [&dialog] { dialog.dismiss(1); });
        EXPECT_EQ(dialog.showModally(), 1u);
        settle();  // a loop that ended at once leaves the dismiss to run here, not later
    }
}
