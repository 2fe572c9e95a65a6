/*
 * Tests menus built from templates kept in the resource library. Each test registers a template,
 * builds a menu bar or pop-up menu on a frame, and chooses items through simulated user input. A
 * chosen item's command is posted, not delivered at once, so the tests process events before they
 * compare the ids that the frame's command handler has recorded.
 */
#include <gtest/gtest.h>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IUserInput.hpp"

namespace {

// Records command ids in order of arrival; returning true marks each command as handled.
class Commands : public ICommandHandler {
  public:
    std::vector<unsigned long> ids;

  protected:
    bool command(ICommandEvent& event) override {
        ids.push_back(event.commandId());
        return true;
    }
};

constexpr unsigned long kMenu = 900;

// Registers File (901), holding Open, a separator and Exit, with Mixer (904) beside it at the top
// level. Each test that builds a menu from kMenu calls this first, so it does not depend on
// another test having run.
void addTestMenu() {
    IMenuItemResource file;
    file.id = 901;
    file.text = "~File";
    file.hasSubmenu = true;
    IMenuItemResource open;
    open.id = 902;
    open.text = "~Open";
    IMenuItemResource line;
    line.separator = true;
    IMenuItemResource exit;
    exit.id = 903;
    exit.text = "E~xit";
    file.submenu = {open, line, exit};
    IMenuItemResource action;
    action.id = 904;
    action.text = "~Mixer";
    IResourceLibrary::current().addMenu(kMenu, {file, action});
}

}  // namespace

// The menu is the template's tree; items can be added, renamed, checked and disabled, and
// choosing an enabled item through the menu posts its command to the frame; a disabled one
// posts nothing.
TEST(IMenu, TemplateItemsAndCommands) {
    addTestMenu();
    IFrameWindow frame(40, IWindow::desktopWindow(), nullptr, IRectangle(10, 10, 400, 300));
    Commands commands;
    commands.handleEventsFor(&frame);
    IMenuBar bar(kMenu, &frame);
    frame.show();
    // The separator was given no id and is listed as 0.
    EXPECT_EQ(bar.itemIds(901), (std::vector<unsigned long>{902, 0, 903}));
    EXPECT_EQ(bar.itemText(902), "~Open");
    // The last argument names the submenu to append to, so both additions land after Exit, in call
    // order.
    bar.addSeparator(901).addText(930, "~0 /a.mid", 901);
    EXPECT_EQ(bar.itemIds(901), (std::vector<unsigned long>{902, 0, 903, 0, 930}));
    bar.setText(930, "~0 /b.mid");
    EXPECT_EQ(bar.itemText(930), "~0 /b.mid");
    bar.checkItem(903);
    EXPECT_TRUE(bar.isItemChecked(903));
    bar.uncheckItem(903);
    EXPECT_FALSE(bar.isItemChecked(903));

    ASSERT_TRUE(IUserInput::selectMenuItem(bar, 930));
    ASSERT_TRUE(IUserInput::selectMenuItem(bar, 904));
    bar.disableItem(902);
    EXPECT_FALSE(bar.isItemEnabled(902));
    // The item is disabled, so the list compared below must hold only 930 and 904.
    IUserInput::selectMenuItem(bar, 902);
    IApplication::current().processEvents();
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{930, 904}));
    EXPECT_FALSE(IUserInput::selectMenuItem(bar, 999));
    // The handler is declared after the frame and destroyed before it, so it is detached while
    // both still exist.
    commands.stopHandlingEventsFor(&frame);
}

// One id on two items (a window's entry carries its menu command): the setters reach both.
TEST(IMenu, OneIdOnTwoItems) {
    addTestMenu();
    IFrameWindow frame(42, IWindow::desktopWindow(), nullptr, IRectangle(10, 10, 400, 300));
    IMenuBar bar(kMenu, &frame);
    // Puts a second 904 at the end of File, while the template's own 904 stays at the top level.
    bar.addText(904, "~Mixer", 901);
    bar.disableItem(904);
    EXPECT_FALSE(bar.isItemEnabled(904));
    bar.enableItem(904);
    bar.setText(904, "M~ixer");
    EXPECT_EQ(bar.itemText(904), "M~ixer");
    EXPECT_EQ(bar.itemIds(901).back(), 904u);
}

// A pop-up menu's commands go to its owner.
TEST(IMenu, PopUpCommandsGoToTheOwner) {
    addTestMenu();
    IFrameWindow frame(41, IWindow::desktopWindow(), nullptr, IRectangle(10, 10, 400, 300));
    Commands commands;
    commands.handleEventsFor(&frame);
    IPopUpMenu menu(kMenu, &frame);
    frame.show();
    menu.show(IPoint(20, 20));
    // Exit lies inside the File submenu, so the choice reaches below the pop-up's top level.
    ASSERT_TRUE(IUserInput::selectMenuItem(menu, 903));
    IApplication::current().processEvents();
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{903}));
    commands.stopHandlingEventsFor(&frame);
}

// An item a window's entry shares with its menu item: enabled inside one submenu alone, it
// is chosen there while the other stays greyed and posts nothing.
TEST(IMenu, EnabledInOneSubmenuOnly) {
    IMenuItemResource options;
    options.id = 911;
    options.text = "~Options";
    options.hasSubmenu = true;
    IMenuItemResource librarian;
    librarian.id = 915;
    librarian.text = "System ~Exclusive";
    options.submenu = {librarian};
    IMenuItemResource windows;
    windows.id = 912;
    windows.text = "~Window";
    windows.hasSubmenu = true;
    // Here 901 is a menu's id in the library; it has nothing to do with the File item.
    IResourceLibrary::current().addMenu(kMenu + 1, {options, windows});
    IFrameWindow frame(43, IWindow::desktopWindow(), nullptr, IRectangle(10, 10, 400, 300));
    Commands commands;
    commands.handleEventsFor(&frame);
    IMenuBar bar(kMenu + 1, &frame);
    frame.show();
    // The Window submenu is empty in the template; this adds its only item, which shares id 915
    // with the one under Options.
    bar.addText(915, "System E~xclusive", 912);
    bar.disableItem(915);
    EXPECT_FALSE(bar.isItemEnabledIn(915, 911));
    EXPECT_FALSE(bar.isItemEnabledIn(915, 912));
    // No submenu has the id 999, so the second call changes nothing.
    bar.enableItemIn(915, 912).enableItemIn(915, 999);
    EXPECT_FALSE(bar.isItemEnabledIn(915, 911));
    EXPECT_FALSE(bar.isItemEnabled(915));  // the first item, the Options one
    EXPECT_TRUE(bar.isItemEnabledIn(915, 912));
    EXPECT_FALSE(bar.isItemEnabledIn(915, 999));

    // With no submenu named, the choice falls on the first 915, the disabled one under Options.
    // The call still returns true, because the item was found; the empty id list shows that
    // nothing was posted.
    ASSERT_TRUE(IUserInput::selectMenuItem(bar, 915));
    IApplication::current().processEvents();
    EXPECT_TRUE(commands.ids.empty());
    ASSERT_TRUE(IUserInput::selectMenuItem(bar, 915, 912));
    IApplication::current().processEvents();
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{915}));
    EXPECT_FALSE(IUserInput::selectMenuItem(bar, 915, 999));
    // Item 911 exists, but at the top level and not inside 912.
    EXPECT_FALSE(IUserInput::selectMenuItem(bar, 911, 912));

    // Passing false disables the item in that submenu alone.
    bar.enableItemIn(915, 912, false);
    EXPECT_FALSE(bar.isItemEnabledIn(915, 912));
    ASSERT_TRUE(IUserInput::selectMenuItem(bar, 915, 912));
    IApplication::current().processEvents();
    // The count is still the one command from the earlier choice.
    EXPECT_EQ(commands.ids.size(), 1u);
    commands.stopHandlingEventsFor(&frame);
}
