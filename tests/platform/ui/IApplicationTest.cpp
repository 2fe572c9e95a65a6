#include <gtest/gtest.h>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IWindow.hpp"

// The screen-size override chooses the compact or normal layout; the desktop follows it.
TEST(IApplication, ScreenSizeOverride) {
    IApplication& app = IApplication::current();
    app.setScreenSizeOverride(ISize(800, 600));
    EXPECT_EQ(app.screenSize(), ISize(800, 600));
    EXPECT_EQ(IWindow::desktopWindow()->size(), ISize(800, 600));
    app.setScreenSizeOverride(ISize(801, 600));
    EXPECT_GT(app.screenSize().width(), 800);
    app.clearScreenSizeOverride();
    EXPECT_GT(app.screenSize().width(), 0);
}

// The arguments are kept as given.
TEST(IApplication, Arguments) {
    char program[] = "kestrune", file[] = "song.mid";
    char* argv[] = {program, file};
    IApplication::current().setArgs(2, argv);
    EXPECT_EQ(IApplication::current().argc(), 2);
    EXPECT_EQ(IApplication::current().argv(1), "song.mid");
    EXPECT_EQ(IApplication::current().argv(5), "");
}
