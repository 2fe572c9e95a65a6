// The Step Record window and its Go To dialog offscreen, through clicks and typing, with
// notes played into the virtual device while the window is open.

#include "editing/IStepRecord.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editing/IGoTo.hpp"
#include "editing/StepRecordReceiver.hpp"
#include "editing/StepRecordRegistration.hpp"
#include "mainwin/MainWindowControls.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "resources/MainWindowIds.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/editing/steprecord/StepRecordMidiFixture.hpp"
#include "tests/editing/steprecord/TrackEvents.hpp"

namespace {

void settle() {
    IApplication::current().processEvents();
}

void clickButton(IPushButton& button) {
    IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
    settle();
}

// Tabs to the field as the user does.
void tabTo(IWindow& field) {
    for (int i = 0; i < 12 && !field.hasFocus(); ++i) {
        IUserInput::pressKey(field, IKeyboardEvent::tab);
        settle();
    }
    ASSERT_TRUE(field.hasFocus());
}

void typeInto(IWindow& field, const IString& text) {
    tabTo(field);
    IUserInput::pressKey(field, IKeyboardEvent::end);
    for (int i = 0; i < 4; ++i) IUserInput::pressKey(field, IKeyboardEvent::backSpace);
    IUserInput::typeText(field, text);
    settle();
}

// Runs the GUI loop until done() or the bound is up.
bool pumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        settle();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class IStepRecordTest : public StepRecordMidiTest {
  protected:
    void SetUp() override {
        StepRecordMidiTest::SetUp();
        track.assignChannel(0);
        CEvent::Bytes bytes;
        for (unsigned char b : {0x90, 40, 70}) bytes.addAsLast(b);
        track.appendEvent(CEvent(960, kKindChannel, bytes));
        bytes.removeAll();
        for (unsigned char b : {0x80, 40, 0}) bytes.addAsLast(b);
        track.appendEvent(CEvent(240, kKindChannel, bytes));
        track.computeLength();
    }
    void TearDown() override {
        IFrameWindow::clearModalTestAnswerer();
        StepRecordMidiTest::TearDown();
    }

    // Every modal frame is shown and handed to the latest script of its class; its result
    // is what its own buttons left.
    template <class Window>
    void answer(std::function<void(Window&)> script) {
        scripts.insert(scripts.begin(), [script](IFrameWindow& frame) {
            auto* window = dynamic_cast<Window*>(&frame);
            if (!window) return false;
            script(*window);
            return true;
        });
        IFrameWindow::setModalTestAnswerer([this](IFrameWindow& frame) -> unsigned long {
            frame.show();
            IUserInput::activate(frame);
            settle();
            for (auto& run : scripts)
                if (run(frame)) break;
            return frame.result();
        });
    }

    unsigned long run(int screenWidth, std::function<void(IStepRecord&)> script) {
        answer<IStepRecord>(std::move(script));
        IStepRecord window(15900, IWindow::desktopWindow(), nullptr, m_midi.get(), &track,
                           screenWidth);
        window.initializePart();
        return window.showModally();
    }

    IMidiTrack track{2, nullptr, nullptr};
    std::vector<std::function<bool(IFrameWindow&)>> scripts;
};

}  // namespace

// The window as it opens, then moves by its buttons: Sixteenth twice, Quarter on and
// back, Go to bar 3 beat 2 typed into the dialog, whose beat stops at the meter's 4.
TEST_F(IStepRecordTest, ShowsAndMovesThroughItsButtons) {
    std::vector<std::string> shown;
    const unsigned long result = run(1024, [&](IStepRecord& window) {
        EXPECT_EQ(window.title(), "Step Record");
        EXPECT_EQ(window.id(), 15900u);
        EXPECT_FALSE(window.isCompact());
        EXPECT_EQ(window.stepGroup().text(), "Step Size");
        EXPECT_EQ(window.durationGroup().text(), "Duration");
        EXPECT_EQ(window.stepButton(9).text(), "~3: Thirty-second Triplet");
        EXPECT_EQ(window.durationButton(10).text(), "Step ~Size - 1");
        EXPECT_TRUE(window.stepButton(0).isSelected());
        EXPECT_TRUE(window.durationButton(10).isSelected());
        EXPECT_TRUE(window.autoAdvanceBox().isSelected());
        EXPECT_EQ(window.positionField().text(), "001:01:0000");
        EXPECT_EQ(window.positionField().limit(), 20u);
        EXPECT_EQ(window.stepGroup().pad(), ISize(8, 4));
        EXPECT_EQ(window.stepGroup().margin(), ISize(6, 2));
        EXPECT_EQ(window.positionField().minimumSize().height(), 20);
        saveScreenshotIfRequested(window, "step-record");
        IUserInput::chooseRadio(window.stepButton(6));
        clickButton(window.advanceButton());
        clickButton(window.advanceButton());
        shown.push_back(window.positionField().text().str());
        IUserInput::chooseRadio(window.stepButton(2));
        clickButton(window.advanceButton());
        shown.push_back(window.positionField().text().str());
        clickButton(window.backUpButton());
        shown.push_back(window.positionField().text().str());
        answer<IGoTo>([](IGoTo& dialog) {
            EXPECT_EQ(dialog.title(), "Go To");
            EXPECT_EQ(dialog.barField().value(), 1);
            EXPECT_EQ(dialog.beatField().highest(), 4);
            saveScreenshotIfRequested(dialog, "go-to");
            typeInto(dialog.barField(), "3");
            typeInto(dialog.beatField(), "2");
            clickButton(dialog.okButton());
        });
        clickButton(window.goToButton());
        shown.push_back(window.positionField().text().str());
        clickButton(window.cancelButton());
    });
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(shown, (std::vector<std::string>{"001:01:0240", "001:02:0720", "001:01:0240",
                                               "003:02:4320"}));
}

// On a screen of 800 pixels the groups are spaced wider and the position field is lower.
TEST_F(IStepRecordTest, CompactLayout) {
    run(800, [](IStepRecord& window) {
        EXPECT_TRUE(window.isCompact());
        EXPECT_EQ(window.stepGroup().pad(), ISize(8, 6));
        EXPECT_EQ(window.durationGroup().margin(), ISize(6, 4));
        EXPECT_EQ(window.positionField().minimumSize().height(), 19);
        saveScreenshotIfRequested(window, "step-record-compact");
        clickButton(window.cancelButton());
    });
}

// Notes played while the window is open move its display; Ok puts them into the track
// after what it held (result 1), Cancel and the window manager's close leave the track.
TEST_F(IStepRecordTest, OkMergesCancelAndCloseDoNot) {
    const std::vector<TrackEvent> before = eventsOf(track);
    enum Ending { ok, cancel, windowManager };
    for (Ending ending : {cancel, windowManager, ok}) {
        const int instances = instanceCount();
        const unsigned long result = run(1024, [&](IStepRecord& window) {
            IUserInput::chooseRadio(window.stepButton(2));
            IUserInput::chooseRadio(window.durationButton(4));
            noteOn(60);
            noteOn(64);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            noteOn(67);
            EXPECT_TRUE(pumpUntil([&] { return window.positionField().text() == "001:02:0480"; }))
                << window.positionField().text();
            EXPECT_TRUE(pumpUntil(
                [&] { return window.session().recordedEvents().numberOfElements() == 6; }));
            if (ending == ok) clickButton(window.okButton());
            if (ending == cancel) clickButton(window.cancelButton());
            if (ending == windowManager) IUserInput::closeByWindowManager(window);
            settle();
        });
        EXPECT_EQ(result, ending == ok ? 1u : 0u) << "ending " << ending;
        EXPECT_EQ(instanceCount(), instances) << "ending " << ending;
        EXPECT_FALSE(track.isAbsolute());
        if (ending != ok) {
            EXPECT_EQ(eventsOf(track), before) << "ending " << ending;
        }
    }
    EXPECT_EQ(eventsOf(track), (std::vector<TrackEvent>{{0, 0x90, 60, 100},
                                                        {0, 0x90, 64, 100},
                                                        {240, 0x90, 60, 0},
                                                        {240, 0x90, 64, 0},
                                                        {480, 0x90, 67, 100},
                                                        {720, 0x90, 67, 0},
                                                        {960, 0x90, 40, 70},
                                                        {1200, 0x80, 40, 0}}));
}

// With Auto Advance unchecked every note lands where the position stands.
TEST_F(IStepRecordTest, AutoAdvanceUnchecked) {
    run(1024, [&](IStepRecord& window) {
        IUserInput::check(window.autoAdvanceBox());
        settle();
        EXPECT_FALSE(window.autoAdvanceBox().isSelected());
        for (int key : {60, 62}) {
            noteOn(key);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        EXPECT_TRUE(
            pumpUntil([&] { return window.session().recordedEvents().numberOfElements() == 4; }));
        EXPECT_EQ(window.positionField().text(), "001:01:0000");
        clickButton(window.okButton());
    });
    EXPECT_EQ(eventsOf(track).front(), (TrackEvent{0, 0x90, 60, 100}));
    EXPECT_EQ(eventsOf(track).at(1), (TrackEvent{0, 0x90, 62, 100}));
}

// Go To: Ok untouched gives bar 1 beat 1; the beat stops at the highest beat handed in;
// Cancel leaves both values.
TEST_F(IStepRecordTest, GoToDialog) {
    const struct {
        int highest;
        const char* typedBeat;
        bool ok;
        int bar, beat;
        int ups;  // presses of the up arrow in the Beat field
    } cases[] = {{4, nullptr, true, 1, 1, 0},
                 {3, nullptr, true, 1, 3, 5},
                 {6, "6", true, 1, 6, 0},
                 {4, "2", false, 4, -7, 0}};
    for (const auto& c : cases) {
        std::int32_t bar = c.highest, beat = -7;
        answer<IGoTo>([&c](IGoTo& dialog) {
            EXPECT_EQ(dialog.beatField().highest(), c.highest);
            if (c.typedBeat) typeInto(dialog.beatField(), c.typedBeat);
            if (c.ups > 0) tabTo(dialog.beatField());
            for (int i = 0; i < c.ups; ++i)
                IUserInput::pressKey(dialog.beatField(), IKeyboardEvent::up);
            clickButton(c.ok ? dialog.okButton() : dialog.cancelButton());
        });
        IGoTo dialog(15000, IWindow::desktopWindow(), nullptr, bar, beat);
        dialog.setAutoDeleteObject(false);
        dialog.initializePart();
        EXPECT_EQ(dialog.showModally(), c.ok ? 1u : 0u);
        EXPECT_EQ(bar, c.bar) << c.highest;
        EXPECT_EQ(beat, c.beat) << c.highest;
    }
}

// Step Record, once registered, enables its item while the transport is idle, greys it
// while it plays or records and with MIDI off, and its command runs the window on the
// track it is given and returns the window's result.
TEST_F(IStepRecordTest, CommandRegistration) {
    registerStepRecording();
    MainWindowStateStruct state = currentWindowState(false, false);
    EXPECT_TRUE(menuItemEnabled(kStepRecordItem, state));
    for (TransportActivity busy : {TransportActivity::playing, TransportActivity::recordingMidi,
                                   TransportActivity::recordingAudio}) {
        state.activity = busy;
        EXPECT_FALSE(menuItemEnabled(kStepRecordItem, state));
    }
    EXPECT_FALSE(menuItemEnabled(kStepRecordItem, currentWindowState(true, false)));
    answer<IStepRecord>([](IStepRecord& window) { clickButton(window.okButton()); });
    MenuCommandContext context;
    context.window.wrapper = m_midi.get();
    context.window.screenWidth = 1024;
    context.track = &track;
    EXPECT_EQ(MenuCommandRegistry::run(kStepRecordItem, context), 1);
    unregisterStepRecording();
    EXPECT_FALSE(MenuCommandRegistry::isRegistered(kStepRecordItem));
}
