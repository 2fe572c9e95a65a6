#include <gtest/gtest.h>

#include "mainwin/ICellGrid.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "platform/ui/IViewPort.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {
class MainWindowView : public MainWindowFixture {};

IColor colorOf(std::uint32_t rgb) {
    return IColor(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}
}  // namespace

// The grid in the window: row 18 shows "17" and channel "1"; column 11 draws no lines;
// the profile's colours paint the columns; the view port scrolls the 695 x 18 x 33 grid.
TEST_F(MainWindowView, TrackGridInTheWindow) {
    {
        IProfile profile("SEQUENCE.INI");
        profile.addOrReplaceElementWithKey("Channel Back", 0x204060, "Colors");
        profile.addOrReplaceElementWithKey("Title Fore", 0xFFFF00, "Colors");
    }
    start();
    ICellGrid& grid = window->trackGrid();
    ASSERT_EQ(grid.rowCount(), 33);
    EXPECT_EQ(grid.columnCount(), 12);
    EXPECT_EQ(grid.cellText(18, 1).strip(), "17");
    EXPECT_EQ(grid.cellText(18, 4).strip(), "1");
    EXPECT_EQ(grid.cellText(2, 1).strip(), "1");
    EXPECT_EQ(grid.cellText(2, 4).strip(), "1");
    for (int row = 1; row <= 33; ++row) EXPECT_EQ(grid.cellAt(row, 11)->isSelectable(), 0) << row;
    IColor color;
    grid.cellBackground(color, 5, 4);
    EXPECT_EQ(color, colorOf(0x204060));
    grid.cellForeground(color, 1, 3);
    EXPECT_EQ(color, colorOf(0xFFFF00));
    EXPECT_EQ(grid.minimumSize(), ISize(695, 18 * 33));
    EXPECT_EQ(window->gridViewPort().viewWindow(), &grid);
    EXPECT_GE(window->gridViewPort().viewWindowSize().height(), 18 * 33);
    std::vector<IString> keys = window->keySpin().items();
    ASSERT_EQ(keys.size(), 30u);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(std::count(keys.begin(), keys.end(), keys[i]), 1) << keys[i];
    EXPECT_EQ(keys.front(), "C+ ");
    EXPECT_EQ(keys.back(), "Ab-");
}

// The display tool bar's fields start as the transport's displays and the header say.
TEST_F(MainWindowView, DisplaysStartAtTheBeginning) {
    start();
    EXPECT_EQ(window->positionDisplay().text(), "001:01:000");
    EXPECT_EQ(window->positionDisplay().limit(), 11u);
    EXPECT_EQ(window->timeDisplay().text(), "000:00:00:00");
    EXPECT_EQ(window->timeDisplay().limit(), 12u);
    EXPECT_EQ(window->timeSignatureField().text(), "4/4");
    EXPECT_EQ(window->timeSignatureField().limit(), 5u);
    EXPECT_TRUE(window->timeSignatureField().isWriteable());
    EXPECT_EQ(window->tempoSpin().value(), 120);
    EXPECT_EQ(window->tempoSpin().lowest(), 8);
    EXPECT_EQ(window->tempoSpin().highest(), 500);
    EXPECT_EQ(window->keySpin().value(), "C+ ");
}

// Resting on a button shows its short text after the delay, and its long text in the status
// line; leaving puts the empty default back. The Stop button's short text keeps its blank.
TEST_F(MainWindowView, HoverShowsShortAndLongText) {
    start();
    window->show();
    struct Case {
        unsigned long id;
        const char* shortText;
        const char* longText;
    } cases[] = {{kPlayButton, "Play", "Play sequence"},
                 {kStopButton, "Stop ", "Stop sequence"},
                 {kMetronomeButton, "Metronome", "Turn Metronome On/Off"}};
    for (const auto& c : cases) {
        IToolBarButton& b = *window->button(c.id);
        IUserInput::hover(b, IPoint(4, 4));
        EXPECT_EQ(window->flyText().text(), "") << "shown before the delay";
        EXPECT_TRUE(waitFor([&] { return window->flyText().text() == c.shortText; })) << c.id;
        EXPECT_EQ(window->infoArea().text(), c.longText);
        IUserInput::leave(b);
        EXPECT_TRUE(waitFor([&] { return window->flyText().text().isEmpty(); }));
        EXPECT_EQ(window->infoArea().text(), "");
    }
}

// Help Index, chosen through the menu, opens the help window; its main-window page holds
// every tool-bar button's short and long text.
TEST_F(MainWindowView, HelpHoldsEveryButtonsTexts) {
    start();
    window->show();
    ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kHelpIndexItem));
    IHelpWindow& help = window->helpWindow();
    ASSERT_TRUE(waitFor([&] { return help.isVisible(); }));
    EXPECT_EQ(help.currentPage(), 1u);
    IString page = help.pageText(15000);
    const IResourceLibrary& strings = IResourceLibrary::current();
    for (unsigned long id : kMainButtons) {
        EXPECT_NE(page.str().find(strings.loadString(id + 5000).str()), std::string::npos) << id;
        EXPECT_NE(page.str().find(strings.loadString(id + 10000).str()), std::string::npos) << id;
    }
    ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kUsingHelpItem));
    EXPECT_TRUE(waitFor([&] { return help.currentPage() == 3u; }));
    ASSERT_TRUE(help.showPage(15000));
    saveScreenshotIfRequested(help, "help-window");
}

// A click of the second button on the track grid opens the pop-up menu.
TEST_F(MainWindowView, SecondButtonOnTheGridOpensThePopUpMenu) {
    start();
    window->show();
    IApplication::current().processEvents();
    ASSERT_FALSE(window->popUpMenu().isVisible());
    IUserInput::clickSecondButton(window->trackGrid(), IPoint(100, 500));
    EXPECT_TRUE(waitFor([&] { return window->popUpMenu().isVisible(); }));
    EXPECT_TRUE(window->popUpMenu().hasItem(kEventListItem));
    window->popUpMenu().hide();
}

// The pop-up menu's items reach the main window as the menu bar's do.
TEST_F(MainWindowView, PopUpMenuItemsRunTheirCommands) {
    start();
    window->show();
    IApplication::current().processEvents();
    const std::size_t tracks = window->sequence().numberOfElements();
    IUserInput::clickSecondButton(window->trackGrid(), IPoint(100, 500));
    ASSERT_TRUE(waitFor([&] { return window->popUpMenu().isVisible(); }));
    ASSERT_TRUE(IUserInput::selectMenuItem(window->popUpMenu(), kAddTrackItem));
    IApplication::current().processEvents();
    EXPECT_EQ(window->sequence().numberOfElements(), tracks + 1);
    EXPECT_EQ(*window->modifiedFlag(), 1);
    // The Edit submenu too: no row is selected, so Erase answers with a notice.
    const std::size_t notices = boxes.size();
    IUserInput::clickSecondButton(window->trackGrid(), IPoint(100, 500));
    ASSERT_TRUE(waitFor([&] { return window->popUpMenu().isVisible(); }));
    ASSERT_TRUE(IUserInput::selectMenuItem(window->popUpMenu(), kEraseItem));
    IApplication::current().processEvents();
    EXPECT_EQ(boxes.size(), notices + 1);
}

// A disabled item is not chosen through the menu: nothing happens.
TEST_F(MainWindowView, DisabledItemIsNotChosen) {
    start();
    window->show();
    ASSERT_FALSE(window->menuBar().isItemEnabled(kQuantizeItem));
    window->helpWindow().hide();
    window->menuBar().disableItem(kUsingHelpItem);
    IUserInput::selectMenuItem(window->menuBar(), kUsingHelpItem);
    IApplication::current().processEvents();
    EXPECT_FALSE(window->helpWindow().isVisible());
}

// Pictures of the main window: normal, compact and with MIDI off.
TEST_F(MainWindowView, Screenshots) {
    struct Case {
        const char* name;
        ISize screen;
        MidiRoad midi;
    } cases[] = {{"main-window", {1280, 1024}, MidiRoad::virtualPort},
                 {"main-window-compact", {800, 600}, MidiRoad::virtualPort},
                 {"main-window-midi-off", {1280, 1024}, MidiRoad::none}};
    for (const auto& c : cases) {
        std::filesystem::remove(pathOf("SEQUENCE.INI"));
        IApplication::current().setScreenSizeOverride(c.screen);
        start(c.midi);
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
        saveScreenshotIfRequested(*window, c.name);
        window.reset();
    }
}
