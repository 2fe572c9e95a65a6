#include "EventListWindowFixture.hpp"

#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "views/EventListTexts.hpp"
#include "views/IAddEvent.hpp"
#include "views/IColumnListBox.hpp"
#include "views/IEventWindow.hpp"

namespace {

void press(IPushButton& button) {
    IUserInput::click(button, IPoint(4, 4));
    settle();
}

// Replaces the spin's number as the user does: End, Backspace over it, then the digits.
void typeInto(IFrameWindow& dialog, INumericSpinButton& spin, const char* text) {
    IUserInput::activate(dialog);
    spin.setFocus();
    IUserInput::pressKey(dialog, IKeyboardEvent::end);
    for (int n = 0; n < 5; ++n) IUserInput::pressKey(dialog, IKeyboardEvent::backSpace);
    IUserInput::typeText(dialog, text);
}

std::vector<std::string> rowTexts(IEventList& list) {
    std::vector<std::string> texts;
    for (unsigned long n = 0; n < list.listBox().count(); ++n)
        texts.emplace_back(list.listBox().itemText(n).c_str());
    return texts;
}

}  // namespace

// The rows leave the note-off out and keep the track's positions; the header and the
// columns are the wide screen's.
TEST_F(EventListWindowTest, ListsTheTracksRows) {
    IEventList* list = open();
    ASSERT_TRUE(list->buttonsEnabled());
    EXPECT_EQ(list->header().text(), IString(kEventListWideHeader));
    const std::vector<IString> fields = list->listBox().fieldsOf(1);
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[0], IString("01:01:000"));
    // Each field after the first keeps the blank of the " ~ " before it.
    EXPECT_EQ(fields[1], IString(" 1"));
    EXPECT_EQ(fields[4], IString(" Note On"));
    EXPECT_EQ(fields[5], IString(" 2"));
    EXPECT_EQ(fields[7], IString(" 2"));
    std::vector<std::string> positions;
    for (unsigned long n = 0; n < list->listBox().count(); ++n)
        positions.emplace_back(list->listBox().fieldsOf(n)[7].c_str());
    EXPECT_EQ(positions, (std::vector<std::string>{" 1", " 2", " 3", " 5", " 6"}));
    saveScreenshotIfRequested(*list, "event-list");
}

// The compact layout's header on a screen of 800 pixels.
TEST_F(EventListWindowTest, CompactLayout) {
    IApplication::current().setScreenSizeOverride(ISize(800, 600));
    IEventList* list = open(800);
    EXPECT_EQ(list->header().text(), IString(kEventListCompactHeader));
    saveScreenshotIfRequested(*list, "event-list-compact");
}

// A double click opens the note; a new velocity written by OK replaces the note and its
// own note-off, and the list shows the new bytes.
TEST_F(EventListWindowTest, DoubleClickEditsTheVelocity) {
    IEventList* list = open();
    driveDialogs({[](IFrameWindow& dialog) {
        auto& editor = dynamic_cast<IEventWindow&>(dialog);
        EXPECT_EQ(editor.velocityField().value(), 100);
        EXPECT_EQ(editor.noteField().value(), IString("C5"));
        EXPECT_EQ(editor.channelField().value(), 2);
        typeInto(dialog, editor.velocityField(), "99");
        saveScreenshotIfRequested(dialog, "event-editor-note");
        press(editor.okButton());
    }});
    IUserInput::doubleClickListRow(list->listBox(), 1);
    waitForRows(*list);
    EXPECT_EQ(modified, 1);
    // The note goes in front of the events of its tick, its note-off in front of those of
    // its own tick.
    const std::vector<std::vector<int>> expected = {
        {0x91, 60, 99}, {0x03, 0x05, 'P', 'i', 'a', 'n', 'o'},
        {0xB1, 7, 100}, {0x81, 60, 0},
        {0xE1, 0, 64},  {0x2F, 0x00}};
    EXPECT_EQ(trackBytes(), expected);
    EXPECT_EQ(eventTimes(*track), (std::vector<int>{0, 0, 0, 480, 0, 0}));
    EXPECT_NE(rowTexts(*list)[0].find("0x91 C5 0x63"), std::string::npos) << rowTexts(*list)[0];
    EXPECT_FALSE(track->playbackList().isEmpty());
}

// Add, Pitchbend, OK and OK give a centred bend at the selected row's time.
TEST_F(EventListWindowTest, AddsAPitchBend) {
    IEventList* list = open();
    driveDialogs({[](IFrameWindow& dialog) {
                      auto& chooser = dynamic_cast<IAddEvent&>(dialog);
                      IUserInput::chooseRadio(chooser.choice(5));
                      saveScreenshotIfRequested(dialog, "add-event");
                      press(chooser.okButton());
                  },
                  [](IFrameWindow& dialog) {
                      auto& editor = dynamic_cast<IEventWindow&>(dialog);
                      EXPECT_EQ(editor.noteLabel().text(), IString("Pitchbend"));
                      EXPECT_EQ(editor.valueField().value(), 0);
                      saveScreenshotIfRequested(dialog, "event-editor-bend");
                      press(editor.okButton());
                  }});
    press(list->button(kEventListAddOffset));
    waitForRows(*list);
    EXPECT_EQ(modified, 1);
    ASSERT_EQ(track->numberOfEvents(), 7u);
    // Before the events of its tick, on the selected row's channel.
    EXPECT_EQ(eventBytes(track->events().elementAtPosition(1)), (std::vector<int>{0xE0, 0, 64}));
    EXPECT_EQ(list->listBox().count(), 6u);
}

// Delete takes the note with its note-off and reloads the list.
TEST_F(EventListWindowTest, DeletesTheNoteWithItsNoteOff) {
    IEventList* list = open();
    IUserInput::selectListRow(list->listBox(), 1);
    press(list->button(kEventListDeleteOffset));
    waitForRows(*list);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(
        trackBytes(),
        (std::vector<std::vector<int>>{
            {0x03, 0x05, 'P', 'i', 'a', 'n', 'o'}, {0xB1, 7, 100}, {0xE1, 0, 64}, {0x2F, 0x00}}));
    EXPECT_EQ(list->listBox().count(), 4u);
}

// Cancel in the chooser changes nothing; OK there and Cancel in the editor only marks the
// sequence modified; Cancel in the editor of a row leaves all as it was.
TEST_F(EventListWindowTest, CancelRoads) {
    IEventList* list = open();
    const auto before = trackBytes();
    const auto cancelChooser = [](IFrameWindow& d) {
        press(dynamic_cast<IAddEvent&>(d).cancelButton());
    };
    const auto okChooser = [](IFrameWindow& d) { press(dynamic_cast<IAddEvent&>(d).okButton()); };
    const auto cancelEditor = [](IFrameWindow& d) {
        press(dynamic_cast<IEventWindow&>(d).cancelButton());
    };

    driveDialogs({cancelChooser});
    press(list->button(kEventListAddOffset));
    waitForRows(*list);
    EXPECT_EQ(modified, 0);

    IUserInput::selectListRow(list->listBox(), 2);
    driveDialogs({cancelEditor});
    press(list->button(kEventListEditOffset));
    waitForRows(*list);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(trackBytes(), before);

    driveDialogs({okChooser, cancelEditor});
    press(list->button(kEventListAddOffset));
    waitForRows(*list);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(trackBytes(), before);
    EXPECT_EQ(list->listBox().count(), 5u);
}

// The editor of a controller shows its number and value.
TEST_F(EventListWindowTest, ControllerEditor) {
    IEventList* list = open();
    driveDialogs({[](IFrameWindow& dialog) {
        auto& editor = dynamic_cast<IEventWindow&>(dialog);
        EXPECT_EQ(editor.noteLabel().text(), IString("Controller"));
        EXPECT_EQ(editor.valueField().value(), 7);
        EXPECT_EQ(editor.velocityField().value(), 100);
        saveScreenshotIfRequested(dialog, "event-editor-controller");
        press(editor.cancelButton());
    }});
    IUserInput::doubleClickListRow(list->listBox(), 2);
    settle();
    EXPECT_EQ(modified, 0);
}

// While the transport plays Add, Edit and Delete are greyed and refused; Transmit and
// Silence stay live and send to the output the track's missing port falls back to.
TEST_F(EventListWindowTest, BusyTransportLeavesOnlyTheSends) {
    IEventList* list = open();
    busy = true;
    lists.setBusy(true);
    settle();
    EXPECT_FALSE(list->button(kEventListAddOffset).isEnabled());
    EXPECT_FALSE(list->button(kEventListDeleteOffset).isEnabled());
    EXPECT_TRUE(list->button(kEventListTransmitOffset).isEnabled());
    IUserInput::selectListRow(list->listBox(), 1);
    list->deleteEvent();
    EXPECT_EQ(track->numberOfEvents(), 6u);

    backend_->clearLog();
    press(list->button(kEventListTransmitOffset));
    press(list->button(kEventListSilenceOffset));
    ASSERT_TRUE(backend_->waitForLog(2, std::chrono::seconds(5)));
    const auto log = backend_->log();
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0x91, 60, 100}));
    EXPECT_EQ(log[1].bytes, (std::vector<std::uint8_t>{0xB1, 120, 0}));

    // A port without an instance on this machine plays on the selected output too.
    backend_->clearLog();
    ASSERT_EQ(track->setPort(5), 0);
    press(list->button(kEventListSilenceOffset));
    ASSERT_TRUE(backend_->waitForLog(1, std::chrono::seconds(5)));
    EXPECT_EQ(backend_->log()[0].bytes, (std::vector<std::uint8_t>{0xB1, 120, 0}));
}

// A close during the load of a large track ends the loader at once: no row comes after.
TEST_F(EventListWindowTest, CloseDuringALargeLoad) {
    IMidiTrack large(2, nullptr, midi.get());
    for (int i = 0; i < 1000000; ++i) large.appendEvent(noteOn(1));
    IEventList* list = openEventList(context(), &large);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isLoading() || list->listBox().count() == 0);
    IUserInput::closeByWindowManager(*list);
    EXPECT_FALSE(list->isLoading());
    EXPECT_EQ(list->listBox().count(), 0u);
    for (int i = 0; i < 20; ++i) settle();
    EXPECT_EQ(lists.count(), 0u);
}

// A change made in one list of a track reloads the other lists of that track; a replaced
// sequence closes every list without touching its track.
TEST_F(EventListWindowTest, OtherListsFollowTheirTrack) {
    IEventList* first = open();
    IEventList* second = open();
    ASSERT_EQ(lists.count(), 2u);
    IUserInput::selectListRow(first->listBox(), 2);
    press(first->button(kEventListDeleteOffset));
    waitForRows(*first);
    waitForRows(*second);
    EXPECT_EQ(second->listBox().count(), 4u);

    lists.sequenceReplaced();
    EXPECT_EQ(lists.count(), 0u);
    track.reset();
    for (int i = 0; i < 5; ++i) settle();
}

// An empty track gets the message and no window.
TEST_F(EventListWindowTest, EmptyTrackIsRefused) {
    IMessageBox::Question asked;
    IMessageBox::setTestAnswerer([&](const IMessageBox::Question& q) {
        asked = q;
        return IMessageBox::ok;
    });
    IMidiTrack empty(3, nullptr, midi.get());
    EXPECT_EQ(openEventList(context(), &empty), nullptr);
    IMessageBox::clearTestAnswerer();
    EXPECT_EQ(asked.text, IString("Track is empty"));
    EXPECT_EQ(asked.title, IString("Kestrune Sequencer"));
    EXPECT_EQ(lists.count(), 0u);
}

// While the transport plays, Add, Edit and Delete refuse even before the main window's
// busy notice greys them; after the stop they work again.
TEST_F(EventListWindowTest, PlayingTransportRefusesChanges) {
    IMidiTrack conductor(1, nullptr, midi.get());
    ISequence<IMidiTrack*> sequence;
    sequence.addAsLast(&conductor);
    sequence.addAsLast(track.get());
    track->computeLength();
    IObjectWindow owner(15000);
    IMidiTimerServices transport(&sequence, midi.get(), &owner);
    transport.resetForSequence();
    SecondaryWindowContext windows;
    windows.wrapper = midi.get();
    windows.transport = &transport;
    windows.modified = &modified;
    windows.screenWidth = 1280;
    IEventList* list = openEventList(eventListContextFrom(windows, lists), track.get());
    waitForRows(*list);

    transport.playFrom();
    ASSERT_TRUE(transport.isPlaying());
    IUserInput::selectListRow(list->listBox(), 1);
    press(list->button(kEventListDeleteOffset));
    EXPECT_EQ(track->numberOfEvents(), 6u);
    lists.setBusy(true);
    settle();
    EXPECT_FALSE(list->button(kEventListDeleteOffset).isEnabled());

    transport.stop();
    lists.setBusy(false);
    settle();
    EXPECT_TRUE(list->button(kEventListDeleteOffset).isEnabled());
    press(list->button(kEventListDeleteOffset));
    waitForRows(*list);
    EXPECT_EQ(track->numberOfEvents(), 4u);
}

// OK on an unchanged editor leaves the event at its own time, also where the spins' usual
// limits (bar 1's beats, the division, 999 bars) fall short of the row's position.
TEST_F(EventListWindowTest, UnchangedOkKeepsTheTimeBeyondTheUsualLimits) {
    struct Case {
        const char* name;
        std::vector<MeterMapEntry> meters;
        int tick;
    };
    const Case cases[] = {
        {"tick past the division in 2/2", {{2, 2, 1}}, 600},
        {"beat 6 of a 7/8 bar after 4/4", {{4, 4, 1}, {7, 8, 2}}, 1920 + 5 * 240},
        {"bar 1000", {}, 999 * 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meterMap.removeAll();
        for (const MeterMapEntry& entry : c.meters) meterMap.addAsLast(entry);
        track->events().removeAll();
        track->appendEvent(makeEvent(c.tick, kKindChannel, {0xB1, 7, 100}));
        track->appendEvent(makeEvent(0, kKindMeta, {0x2F, 0x00}));
        IEventList* list = open();
        driveDialogs(
            {[](IFrameWindow& dialog) { press(dynamic_cast<IEventWindow&>(dialog).okButton()); }});
        IUserInput::doubleClickListRow(list->listBox(), 0);
        waitForRows(*list);
        EXPECT_EQ(eventTimes(*track), (std::vector<int>{c.tick, 0}));
        lists.sequenceReplaced();
        settle();
    }
}

// A change announced as coming but never as done (a take that still asks whether to keep
// it) leaves the rows stale: the next Delete reloads instead of removing a moved event.
TEST_F(EventListWindowTest, AnnouncedChangeReloadsBeforeActing) {
    IEventList* list = open();
    lists.trackAboutToChange(track.get(), nullptr);
    track->events().removeAtPosition(2);            // the note-on; the controller moves up to 2
    IUserInput::selectListRow(list->listBox(), 2);  // the row of the controller, position 3
    press(list->button(kEventListDeleteOffset));
    waitForRows(*list);
    EXPECT_EQ(track->numberOfEvents(), 5u);
    EXPECT_EQ(list->listBox().count(), 4u);
}

// OK on an unchanged note of more than 999 beats keeps its note-off where it was.
TEST_F(EventListWindowTest, UnchangedOkKeepsALongNote) {
    track->events().removeAll();
    track->appendEvent(noteOn(0, 60, 100, 1));
    track->appendEvent(makeEvent(1200 * 480, kKindChannel, {0x81, 60, 0}));
    track->appendEvent(makeEvent(0, kKindMeta, {0x2F, 0x00}));
    IEventList* list = open();
    driveDialogs(
        {[](IFrameWindow& dialog) { press(dynamic_cast<IEventWindow&>(dialog).okButton()); }});
    IUserInput::doubleClickListRow(list->listBox(), 0);
    waitForRows(*list);
    EXPECT_EQ(eventTimes(*track), (std::vector<int>{0, 1200 * 480, 0}));
}

// A Cancel in one list's editor leaves the other list of the track ready: its Delete acts
// at the first press.
TEST_F(EventListWindowTest, CancelLeavesTheOtherListsReady) {
    IEventList* first = open();
    IEventList* second = open();
    driveDialogs(
        {[](IFrameWindow& dialog) { press(dynamic_cast<IEventWindow&>(dialog).cancelButton()); }});
    IUserInput::doubleClickListRow(first->listBox(), 2);
    waitForRows(*first);
    waitForRows(*second);
    IUserInput::selectListRow(second->listBox(), 2);
    press(second->button(kEventListDeleteOffset));
    waitForRows(*second);
    EXPECT_EQ(track->numberOfEvents(), 5u);
}
