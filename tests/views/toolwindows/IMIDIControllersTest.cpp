/*
 * Drives the controllers window with simulated clicks and keys and compares the raw MIDI bytes
 * that reach the fixture's backend. A test chooses a controller, types into the spin buttons and
 * transmits, with settle() after the input so that the window is up to date before it is checked.
 */
#include <chrono>

#include "platform/ui/IListBox.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "tests/views/toolwindows/ToolWindowFixture.hpp"
#include "views/IMIDIControllers.hpp"

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

class ControllersWindow : public ToolWindowTest {
  protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        // The base SetUp has to run first, as the window is given the plain pointer to m_midi.
        m_window = std::make_unique<IMIDIControllers>(
            IMIDIControllers::windowId, IWindow::desktopWindow(), nullptr, m_midi.get(), 1280);
        m_window->initializePart();
        m_window->show();
        IUserInput::activate(*m_window);
        settle();
    }
    void TearDown() override {
        // The window goes before the base TearDown, while the objects it was given still exist.
        m_window.reset();
        ToolWindowTest::TearDown();
    }

    // Matches the whole row text. A name that isn't in the list selects nothing, and the old
    // choice stays.
    void choose(const char* name) {
        IListBox& list = m_window->controllerList();
        for (unsigned long row = 0; row < list.count(); ++row)
            if (list.itemText(row) == name) IUserInput::selectListRow(list, row);
        settle();
    }
    // Types a value into a spin button as the user does: Tab to it, the old digits
    // deleted, the new ones typed.
    void typeInto(INumericSpinButton& spin, long value) {
        for (int tabs = 0; tabs < 8 && !spin.hasFocus(); ++tabs) {
            IUserInput::pressKey(*m_window, IKeyboardEvent::tab);
            settle();
        }
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(spin.hasFocus());
        IUserInput::pressKey(spin, IKeyboardEvent::end);
        // Six deletions are enough for the longest value, 16383, with five digits.
        for (int i = 0; i < 6; ++i) IUserInput::pressKey(spin, IKeyboardEvent::backSpace);
        IUserInput::typeText(spin, IString(std::to_string(value)));
        settle();
        ASSERT_EQ(spin.value(), value);
    }
    std::vector<Bytes> transmit(std::size_t expected) {
        // Cleared before the click, so the result holds only what this transmit sent. The wait
        // ends after two seconds at most, and missing messages then show in the caller's
        // comparison.
        m_backend->clearLog();
        IUserInput::click(m_window->transmitButton(), IPoint(5, 5));
        settle();
        m_backend->waitForLog(expected, 2s);
        return received();
    }

    std::unique_ptr<IMIDIControllers> m_window;
};

}  // namespace

// Real clicks and keys: the messages the device gets for the Part's cases and the fine
// pair; "Transmit" waits for a controller.
TEST_F(ControllersWindow, TransmitSendsWhatTheFieldsShow) {
    EXPECT_FALSE(m_window->transmitButton().isEnabled());
    EXPECT_EQ(m_window->helpArea().text(), "Controllers");

    choose("Volume (coarse)");
    EXPECT_TRUE(m_window->transmitButton().isEnabled());
    EXPECT_EQ(m_window->valueField().value(), 63);
    typeInto(m_window->channelField(), 10);
    // Channels are shown from 1 but sent from 0: channel 10 gives B0 + 9 = B9. The last byte, 3F,
    // is the 63 in the value field.
    EXPECT_EQ(transmit(1), (std::vector<Bytes>{{0xB9, 0x07, 0x3F}}));

    typeInto(m_window->channelField(), 1);
    choose("All Notes Off");
    EXPECT_FALSE(m_window->valueField().isEnabled());
    // With the value field disabled the data byte is 00, not the 63 used before.
    EXPECT_EQ(transmit(1), (std::vector<Bytes>{{0xB0, 0x7B, 0x00}}));
    EXPECT_EQ(m_window->helpArea().text(),
              "Turns off all notes that were turned on by Note On messages which haven't been "
              "turned off yet");

    typeInto(m_window->channelField(), 16);
    choose("Non-registered Parameter (coarse)");
    EXPECT_EQ(transmit(1), (std::vector<Bytes>{{0xBF, 0x63, 0x3F}}));

    choose("Registered Parameter (fine)");
    EXPECT_EQ(m_window->valueField().highest(), 16383);
    typeInto(m_window->valueField(), 130);
    // A fine controller sends its 14-bit value as two messages, the high seven bits first: 130 = 1
    // * 128 + 2 gives 01 for controller 65 and 02 for 64. The highest value is 127 * 128 + 127 =
    // 16383.
    EXPECT_EQ(transmit(2), (std::vector<Bytes>{{0xBF, 0x65, 0x01}, {0xBF, 0x64, 0x02}}));
    saveScreenshotIfRequested(*m_window, "controllers");
}

// The close only hides it; the choice and fields stay for the next show.
TEST_F(ControllersWindow, CloseHidesAndKeepsTheChoice) {
    choose("Volume (fine)");
    IUserInput::closeByWindowManager(*m_window);
    settle();
    EXPECT_FALSE(m_window->isVisible());
    m_window->show();
    settle();
    EXPECT_EQ(m_window->controllerList().selection(), 19);
    // The wide range belongs to the fine controller, so it has to survive the hiding together with
    // the selected row.
    EXPECT_EQ(m_window->valueField().highest(), 16383);
}
