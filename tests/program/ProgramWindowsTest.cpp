// The program's windows registered as main() does: the menu items of the registered
// dialogs are enabled, and choosing one runs its window (answered by the test).

#include <gtest/gtest.h>

#include "engine/transport/IMidiTimerServices.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "program/ProgramWindows.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {
class ProgramWindows : public MainWindowFixture {};
}  // namespace

TEST_F(ProgramWindows, RegisteredDialogsOpenFromTheMenus) {
    registerProgramWindows();
    std::vector<IString> titles;
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        titles.push_back(frame.title());
        return 0;
    });
    start();
    ASSERT_TRUE(window);
    window->show();
    IApplication::current().processEvents();
    IMenuBar& menu = window->menuBar();
    for (unsigned long id : {kTempoMapItem, kMeterMapItem, kStatsItem, kGeneralSettingsItem,
                             kPortMapItem, kCopyTrackItem, kBarsItem})
        EXPECT_TRUE(menu.isItemEnabled(id)) << id;
    for (unsigned long id : {kTempoMapItem, kMeterMapItem, kStatsItem, kPortMapItem}) {
        const std::size_t before = titles.size();
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, id));
        IApplication::current().processEvents();
        EXPECT_EQ(titles.size(), before + 1) << id;
    }
    EXPECT_EQ(*window->modifiedFlag(), 0);
}

// The bar commands, the scrap viewer and the data filter come alive with main()'s
// registration; the tool bar's Cut, Copy and Paste run their items; playing greys the
// commands that change tracks.
TEST_F(ProgramWindows, BarCommandsFollowTheTransport) {
    registerProgramWindows();
    std::vector<IString> titles;
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        titles.push_back(frame.title());
        return 0;
    });
    start();
    ASSERT_TRUE(window);
    window->show();
    IApplication::current().processEvents();
    IMenuBar& menu = window->menuBar();
    const unsigned long editing[] = {kQuantizeItem, kCopyBarsItem, kPasteItem, kCutItem,
                                     kDeleteBarsItem};
    for (unsigned long id : editing) EXPECT_TRUE(menu.isItemEnabled(id)) << id;
    for (unsigned long id : {kScrapItem, kDataFilterItem}) EXPECT_TRUE(menu.isItemEnabled(id));
    for (unsigned long id : {kCutButton, kCopyButton, kPasteButton})
        EXPECT_TRUE(window->button(id)->isEnabled()) << id;

    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kDataFilterItem));
    IApplication::current().processEvents();
    EXPECT_EQ(titles.size(), 1u);

    // No track is selected: Copy answers with a notice, not a window.
    IToolBarButton& copy = *window->button(kCopyButton);
    const std::size_t notices = boxes.size();
    IUserInput::click(copy, IPoint(copy.size().width() / 2, copy.size().height() / 2));
    IApplication::current().processEvents();
    EXPECT_EQ(boxes.size(), notices + 1);
    EXPECT_EQ(titles.size(), 1u);

    IToolBarButton& play = *window->button(kPlayButton);
    IUserInput::click(play, IPoint(play.size().width() / 2, play.size().height() / 2));
    IApplication::current().processEvents();
    ASSERT_TRUE(window->transport()->isPlaying());
    for (unsigned long id : editing) EXPECT_FALSE(menu.isItemEnabled(id)) << id;
    for (unsigned long id : {kCutButton, kCopyButton, kPasteButton})
        EXPECT_FALSE(window->button(id)->isEnabled()) << id;
}
