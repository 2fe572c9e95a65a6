#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "platform/ui/IUserInput.hpp"

namespace {

class Recorder : public ICommandHandler {
  public:
    explicit Recorder(bool handles = true) : m_handles(handles) {}
    std::vector<unsigned long> ids;
    std::vector<bool> onGuiThread;

  protected:
    bool command(ICommandEvent& e) override {
        ids.push_back(e.commandId());
        onGuiThread.push_back(IWindow::isGuiThread());
        e.setResult(e.commandId() + 1);
        return m_handles;
    }

  private:
    bool m_handles;
};

void settle() {
    IApplication::current().processEvents();
}

}  // namespace

// Commands posted from several threads arrive on the GUI thread, each thread's in order.
TEST(IWindow, PostedCommandsArriveInOrderOnGuiThread) {
    IObjectWindow target(1);
    Recorder recorder;
    recorder.handleEventsFor(&target);
    std::thread a([&] {
        for (unsigned long i = 0; i < 500; ++i) target.postEvent(IWindow::command, i * 2);
    });
    std::thread b([&] {
        for (unsigned long i = 0; i < 500; ++i) target.postEvent(IWindow::command, i * 2 + 1);
    });
    a.join();
    b.join();
    settle();
    ASSERT_EQ(recorder.ids.size(), 1000u);
    long lastEven = -2, lastOdd = -1;
    for (unsigned long id : recorder.ids) {
        long& last = (id % 2) ? lastOdd : lastEven;
        EXPECT_EQ(long(id), last + 2);
        last = long(id);
    }
    for (bool gui : recorder.onGuiThread) EXPECT_TRUE(gui);
}

// A send from another thread waits for the GUI thread's handlers and gets their result.
TEST(IWindow, SendFromWorkerWaitsForResult) {
    IObjectWindow target(1);
    Recorder recorder;
    recorder.handleEventsFor(&target);
    std::atomic<unsigned long> result{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = target.sendEvent(IWindow::command, 0x10D4);
        done = true;
    });
    while (!done) settle();
    worker.join();
    EXPECT_EQ(result.load(), 0x10D5u);
}

// Handlers are asked newest first; the first that handles the event stops the chain,
// and a removed handler hears nothing more.
TEST(IWindow, HandlerChainNewestFirst) {
    IObjectWindow target(1);
    Recorder older(true), newer(false);
    older.handleEventsFor(&target);
    newer.handleEventsFor(&target);
    target.sendEvent(IWindow::command, 7);
    EXPECT_EQ(newer.ids.size(), 1u);
    EXPECT_EQ(older.ids.size(), 1u);
    Recorder newest(true);
    newest.handleEventsFor(&target);
    target.sendEvent(IWindow::command, 8);
    EXPECT_EQ(newest.ids.size(), 1u);
    EXPECT_EQ(newer.ids.size(), 1u);
    newest.stopHandlingEventsFor(&target);
    target.sendEvent(IWindow::command, 9);
    EXPECT_EQ(newest.ids.size(), 1u);
    EXPECT_EQ(newer.ids.size(), 2u);
}

// A control method called off the GUI thread is carried out there, without blocking.
TEST(IWindow, SetterFromWorkerIsPosted) {
    IFrameWindow frame(10, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(0, 0), ISize(200, 100)));
    ICanvas canvas(11, &frame, &frame);
    std::thread worker([&] {
        canvas.setBackgroundColor(IColor::red);
        canvas.hide();
    });
    worker.join();
    settle();
    EXPECT_EQ(canvas.backgroundColor(), IColor(IColor::red));
    EXPECT_FALSE(canvas.isVisible());
}

// A child placed at the bottom left of its parent reports the same rectangle back, and a
// click at its bottom-left pixel arrives at (0, 0).
TEST(IWindow, GeometryKeepsOriginBottomLeft) {
    IFrameWindow frame(10, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(50, 60), ISize(300, 200)));
    ICanvas canvas(11, &frame, &frame, IRectangle(0, 0, 40, 30));
    frame.show();
    settle();
    EXPECT_EQ(frame.rect(), IRectangle(IPoint(50, 60), ISize(300, 200)));
    EXPECT_EQ(canvas.rect(), IRectangle(0, 0, 40, 30));
    struct Clicks : IMouseHandler {
        std::vector<IPoint> at;
        bool mouseClicked(IMouseClickEvent& e) override {
            if (e.mouseAction() == IMouseClickEvent::click) at.push_back(e.mousePosition());
            return false;
        }
    } clicks;
    clicks.handleEventsFor(&canvas);
    IUserInput::click(frame, IPoint(0, 0));
    IUserInput::click(canvas, IPoint(39, 29));
    ASSERT_EQ(clicks.at.size(), 2u);
    EXPECT_EQ(clicks.at[0], IPoint(0, 0));
    EXPECT_EQ(clicks.at[1], IPoint(39, 29));
}

// A press that moves past the drag distance before its release is a drag, not a click; a
// press and release in place is a click.
TEST(IWindow, DragEndsWithoutClick) {
    IFrameWindow frame(10, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(50, 60), ISize(300, 200)));
    ICanvas canvas(11, &frame, &frame, IRectangle(0, 0, 200, 100));
    frame.show();
    settle();
    struct Actions : IMouseHandler {
        std::vector<IMouseClickEvent::MouseAction> seen;
        bool mouseClicked(IMouseClickEvent& e) override {
            seen.push_back(e.mouseAction());
            return false;
        }
    } actions;
    actions.handleEventsFor(&canvas);
    IUserInput::drag(canvas, IPoint(10, 50), IPoint(150, 50));
    EXPECT_EQ(actions.seen, (std::vector{IMouseClickEvent::down, IMouseClickEvent::up}));
    actions.seen.clear();
    IUserInput::click(canvas, IPoint(20, 20));
    EXPECT_EQ(actions.seen,
              (std::vector{IMouseClickEvent::down, IMouseClickEvent::up, IMouseClickEvent::click}));
}
