// The program's windows registered as main() does: the menu items of the registered
// dialogs are enabled, and choosing one runs its window (answered by the test).

#include <gtest/gtest.h>

#include "platform/ui/IMenuBar.hpp"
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
