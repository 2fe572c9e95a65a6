/*
 * Drives the settings notebook from a running main window and reads the outcome back through that
 * window, its transport and SEQUENCE.INI. A test calls start() first, then installs an answerer
 * with answerNotebook(), then opens the notebook; the answerer has to be in place by then, because
 * it plays the user while openSettingsNotebook() is still running. One test works with MIDI on,
 * the other passes no transport and also opens the port mapper.
 */
#include <gtest/gtest.h>

#include "engine/transport/IMidiEngine.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IUserInput.hpp"
#include "settings/IPortMapper.hpp"
#include "settings/Settings.hpp"
#include "settings/SettingsWindows.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {

class NotebookAndMainWindow : public MainWindowFixture {
  protected:
    static void settle() {
        // Handling one event can post another, so the queue is pumped five times before a result
        // is looked at.
        for (int i = 0; i < 5; ++i) IApplication::current().processEvents();
    }
    // Stands in for the user of the notebook: `act` on its controls, then Apply.
    void answerNotebook(std::function<void(const settings::SettingsControls&)> act) {
        // `act` is captured by value because the stored answerer runs after answerNotebook() has
        // returned. Its return value stands for the modal result, so the notebook's own result is
        // passed on, and a frame that is not a Settings gets 0.
        IFrameWindow::setModalTestAnswerer([act](IFrameWindow& frame) -> unsigned long {
            auto* notebook = dynamic_cast<Settings*>(&frame);
            if (!notebook) return 0;
            notebook->show();
            IUserInput::activate(*notebook);
            settle();
            act(notebook->controls());
            IPushButton& apply = *notebook->controls().apply;
            IUserInput::click(apply, IPoint(apply.size().width() / 2, apply.size().height() / 2));
            settle();
            return notebook->result();
        });
    }
};

void typeInto(IWindow& spin, const IString& text) {
    spin.setFocus();
    IUserInput::pressKey(spin, IKeyboardEvent::end);
    // End and eight backspaces clear an old text of up to eight characters, such as "480"; a
    // longer one would keep its beginning in front of the new text.
    for (int i = 0; i < 8; ++i) IUserInput::pressKey(spin, IKeyboardEvent::backSpace);
    IUserInput::typeText(spin, text);
}

}  // namespace

// The main window's notebook: after Apply with TimeBase 96 and KSeq, its applySettings
// makes them the division and format of new sequences, and the transport's timer runs at
// the chosen interval; a Title colour reaches the grid.
TEST_F(NotebookAndMainWindow, ApplyReachesTheMainWindow) {
    start();
    ASSERT_TRUE(window);
    answerNotebook([](const settings::SettingsControls& c) {
        typeInto(*c.advanced.division, "96");
        typeInto(*c.advanced.fileFormat, "KSeq");
        typeInto(*c.advanced.timer, "7");
        IUserInput::pickTab(*c.notebook, 3);
        typeInto(*c.colors.green, "200");
    });
    const unsigned long result = openSettingsNotebook(
        window.get(), window->realTimeMidi(), window->transport(), &window->gridColorRecord());
    ASSERT_EQ(result, 1u);
    EXPECT_EQ(window->gridColorRecord().colorsChanged, 1);
    window->applySettings();
    EXPECT_EQ(window->division(), 96);
    EXPECT_EQ(window->fileFormat(), "KSeq");
    EXPECT_EQ(window->transport()->engine()->interval(), 7);
    IColor title;
    window->trackGrid().cellBackground(title, 1, 1);
    EXPECT_EQ(title.greenMix(), 200);
    IProfile profile("SEQUENCE.INI");
    EXPECT_EQ(profile.integerWithKey("Division", "Advanced"), 96);
}

// With MIDI off the notebook has no transport: Apply stores and closes, and the port map
// lists nothing.
TEST_F(NotebookAndMainWindow, MidiOffStoresOnly) {
    start(MidiRoad::none);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->transport(), nullptr);
    answerNotebook([](const settings::SettingsControls& c) {
        EXPECT_EQ(c.connections.input->count(), 0u);
        typeInto(*c.advanced.timer, "9");
    });
    EXPECT_EQ(openSettingsNotebook(window.get(), window->realTimeMidi(), nullptr,
                                   &window->gridColorRecord()),
              1u);
    EXPECT_EQ(IProfile("SEQUENCE.INI").integerWithKey("Timer Sensitivity", "Advanced"), 9);
    // Starts at 99 so that the 0 expected below also proves that the answerer met an IPortMapper
    // and counted its rows.
    unsigned long rows = 99;
    IFrameWindow::setModalTestAnswerer([&rows](IFrameWindow& frame) -> unsigned long {
        if (auto* mapper = dynamic_cast<IPortMapper*>(&frame))
            rows = mapper->container().objectCount();
        return 0;
    });
    openPortMapper(window.get(), window->realTimeMidi(), window->screenWidth());
    EXPECT_EQ(rows, 0u);
}
