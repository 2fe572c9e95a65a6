#include <gtest/gtest.h>

#include <thread>

#include "ControlTestSupport.hpp"
#include "platform/ui/IProgressIndicator.hpp"

using controltest::settle;
using controltest::Stage;

// A worker moves the arm; moves past the last tick stop there.
TEST(IProgressIndicator, WorkerMovesArmWithinTheScale) {
    Stage stage;
    IProgressIndicator progress(10, &stage.canvas, &stage.canvas,
                                IRectangle(IPoint(10, 10), ISize(200, 20)), 50);
    std::thread worker([&] {
        for (unsigned long t = 0; t < 60; ++t) progress.moveArmToTick(t);
    });
    worker.join();
    settle();
    EXPECT_EQ(progress.armTickOffset(), 49u);
    progress.setTicks(10);
    EXPECT_EQ(progress.armTickOffset(), 9u);
}

// As a frame extension the indicator is a strip of its thickness below the client.
TEST(IProgressIndicator, FrameExtensionBelowTheClient) {
    IFrameWindow frame(20, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(100, 100), ISize(300, 200)));
    ICanvas client(21, &frame, &frame);
    frame.setClient(&client);
    IProgressIndicator progress(30, &frame, &frame);
    progress.attachToFrame(frame, 20);
    frame.show();
    settle();
    EXPECT_EQ(progress.size().height(), 20);
    EXPECT_EQ(progress.rect().bottom(), 0);
    EXPECT_EQ(client.rect().bottom(), 20);
    EXPECT_EQ(progress.size().width(), frame.size().width());
}
