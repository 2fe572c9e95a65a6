#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "resources/MainWindowIds.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"
#include "views/IBarsCanvas.hpp"
#include "views/IBarsWindow.hpp"
#include "views/IMIDIControllers.hpp"
#include "views/ISysExWindow.hpp"
#include "views/ITrackMixer.hpp"
#include "views/ToolWindowRegistration.hpp"

namespace {

class MainWindowToolWindows : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerToolWindows();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        unregisterToolWindows();
    }
    bool choose(unsigned long item) {
        const bool chosen = IUserInput::selectMenuItem(window->menuBar(), item);
        IApplication::current().processEvents();
        return chosen;
    }
};

}  // namespace

// Started without "Autostart", the main window opens the real mixer; the menu commands open
// the other three, each adding its "~Window" item; a closed window comes back as it was.
// The main window fits the mixer to the sequence's tracks, and a first opened bars window
// to them, by itself.
TEST_F(MainWindowToolWindows, MenuCommandsOpenTheWindows) {
    start();
    ASSERT_NE(window, nullptr);
    auto* mixer = dynamic_cast<ITrackMixer*>(window->secondaryWindow(SecondaryWindowKind::mixer));
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(window->menuBar().hasItem(kMixerItem));
    EXPECT_EQ(mixer->stripCount(), 32u);

    ASSERT_TRUE(choose(kBarsItem));
    auto* bars = dynamic_cast<IBarsWindow*>(window->secondaryWindow(SecondaryWindowKind::bars));
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isVisible());
    EXPECT_TRUE(window->menuBar().hasItem(kBarsItem));
    ASSERT_TRUE(waitFor([&] { return bars->canvas().spans().size() == 32; }));

    ASSERT_TRUE(choose(kControllersItem));
    EXPECT_NE(
        dynamic_cast<IMIDIControllers*>(window->secondaryWindow(SecondaryWindowKind::controllers)),
        nullptr);
    ASSERT_TRUE(choose(kSysExItem));
    auto* librarian =
        dynamic_cast<ISysExWindow*>(window->secondaryWindow(SecondaryWindowKind::sysEx));
    ASSERT_NE(librarian, nullptr);
    IUserInput::closeByWindowManager(*librarian);
    IApplication::current().processEvents();
    EXPECT_FALSE(librarian->isVisible());
    ASSERT_TRUE(choose(kSysExItem));
    EXPECT_EQ(window->secondaryWindow(SecondaryWindowKind::sysEx), librarian);
    EXPECT_TRUE(librarian->isVisible());
}

// KESTRUNE_MIDI=none: no mixer, its button and item greyed; bars still open.
TEST_F(MainWindowToolWindows, MidiOffHasNoMixer) {
    start(MidiRoad::none);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->secondaryWindow(SecondaryWindowKind::mixer), nullptr);
    EXPECT_FALSE(window->menuBar().isItemEnabled(kMixerItem));
    EXPECT_FALSE(window->button(kMixerButton)->isEnabled());
    ASSERT_TRUE(choose(kBarsItem));
    EXPECT_NE(window->secondaryWindow(SecondaryWindowKind::bars), nullptr);
}

// Autostart shows the mixer with the focus and the controllers and librarian without it:
// the mixer stays the active window while the other two come up after it.
TEST_F(MainWindowToolWindows, AutostartShowsSomeWindowsWithoutTheFocus) {
    start();
    window.reset();
    writeFile("SEQUENCE.INI", fileText("SEQUENCE.INI") +
                                  "[Autostart]\nMixer Window=#1\nControllers Window=#1\n"
                                  "SysEx Window=#1\n");
    start();
    ASSERT_NE(window, nullptr);
    IFrameWindow* mixer = &window->secondaryWindow(SecondaryWindowKind::mixer)->frame();
    ISecondaryWindow* controllers = window->secondaryWindow(SecondaryWindowKind::controllers);
    ISecondaryWindow* librarian = window->secondaryWindow(SecondaryWindowKind::sysEx);
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(librarian, nullptr);
    IApplication::current().processEvents();
    EXPECT_TRUE(controllers->frame().isVisible());
    EXPECT_TRUE(librarian->frame().isVisible());
    EXPECT_FALSE(controllers->frame().isActive());
    EXPECT_FALSE(librarian->frame().isActive());
    EXPECT_TRUE(mixer->isActive());
}
