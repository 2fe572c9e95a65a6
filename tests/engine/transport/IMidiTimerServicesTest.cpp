#include "engine/transport/IMidiTimerServices.hpp"

#include <algorithm>

#include "engine/core/EngineConstants.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "tests/engine/transport/TransportFixture.hpp"

using namespace std::chrono_literals;

namespace {
// Timing on a loaded test machine: generous, but far below a beat at 120 bpm (500 ms).
constexpr int kToleranceMs = 60;
}  // namespace

// Notes reach the device spaced as the song says: a quarter note is 500 ms at 120 bpm.
TEST_F(TransportTest, PlayDeliversNotesAtTheirTimes) {
    addTrack(0);
    for (int i = 0; i < 4; ++i) note(2, i * 480, 240, 60 + i);
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 4; }, 4s));
    const std::vector<Delivered> ons = noteOns();
    for (int i = 1; i < 4; ++i) {
        const int spacing = static_cast<int>(ons[i].clockMs - ons[0].clockMs);
        EXPECT_NEAR(spacing, i * 500, kToleranceMs) << "note " << i;
        EXPECT_EQ(ons[i].data1, 60 + i);
    }
}

// At the end of the data the transport stops at the next bar end, tells its owner with
// 0x10CE once, and the display keeps the last beat of that bar.
TEST_F(TransportTest, EndOfDataStopsAtTheBarEnd) {
    addTrack(0);
    note(2, 0, 100, 60);
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return !m_transport->isPlaying(); }, 5s));
    pumpFor(50ms);
    EXPECT_EQ(m_notices.count(kNotifyEndOfData), 1);
    EXPECT_EQ(m_transport->bar(), 1);
    EXPECT_EQ(m_transport->positionText().substr(0, 7), "001:04:");
    EXPECT_FALSE(m_transport->engine()->isRunning());
}

// A pause silences the notes that sound, on the port they sound on, and play resumes
// where it paused without starting over.
TEST_F(TransportTest, PauseSilencesAndResumeContinues) {
    addTrack(0);
    note(2, 0, 1920, 60);
    note(2, 960, 100, 64);
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 1; }, 2s));
    m_transport->togglePlay();
    EXPECT_FALSE(m_transport->isPlaying());
    const std::vector<Delivered> paused = delivered();
    ASSERT_GE(paused.size(), 2u);
    EXPECT_EQ(paused.back().status, 0x80);
    EXPECT_EQ(paused.back().data1, 60);
    pumpFor(300ms);
    EXPECT_EQ(noteOns().size(), 1u);  // nothing plays while paused
    m_transport->togglePlay();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 2; }, 2s));
    const std::vector<Delivered> ons = noteOns();
    EXPECT_EQ(ons[1].data1, 64);
    EXPECT_EQ(
        std::count_if(ons.begin(), ons.end(), [](const Delivered& d) { return d.data1 == 60; }), 1);
}

// A stop during the count-off ends it for good: the music never starts afterwards.
TEST_F(TransportTest, StopDuringCountOffDoesNotRestart) {
    addTrack(0);
    note(2, 0, 100, 60);
    makeTransport();
    m_transport->setCountoff(2);
    m_transport->setCountoffModes(1, 1);
    m_transport->playFrom();
    pumpFor(100ms);
    EXPECT_TRUE(m_transport->engine()->isCountingOff());
    m_transport->stop();
    pumpFor(1500ms);
    EXPECT_TRUE(noteOns().empty());
    EXPECT_FALSE(m_transport->engine()->isRunning());
}

// The count-off clicks its beats and the music starts one beat after the last of them,
// with a click on beat 1 of bar 1.
TEST_F(TransportTest, CountOffClicksThenMusicStartsOnTheBeat) {
    addTrack(0);
    note(2, 0, 100, 72);
    makeTransport();
    m_transport->setMidiClick(9, 37, 90);
    m_transport->enableMetronome(true);
    m_transport->setCountoff(2);
    m_transport->setCountoffModes(1, 0);
    m_transport->playFrom();
    // The click on the music's first beat may reach the log just after the music's note.
    ASSERT_TRUE(pumpUntil(
        [&] {
            const auto ons = noteOns();
            const bool music = std::any_of(ons.begin(), ons.end(),
                                           [](const Delivered& d) { return d.data1 == 72; });
            const auto clickCount = std::count_if(ons.begin(), ons.end(), [](const Delivered& d) {
                return d.status == 0x99 && d.data1 == 37;
            });
            return music && clickCount >= 3;
        },
        3s));
    std::vector<Delivered> clicks;
    std::uint32_t music = 0;
    for (const Delivered& d : noteOns()) {
        if (d.status == 0x99 && d.data1 == 37) clicks.push_back(d);
        if (d.data1 == 72) music = d.clockMs;
    }
    ASSERT_GE(clicks.size(), 3u);
    EXPECT_NEAR(static_cast<int>(clicks[1].clockMs - clicks[0].clockMs), 500, kToleranceMs);
    EXPECT_NEAR(static_cast<int>(music - clicks[0].clockMs), 1000, kToleranceMs);
    EXPECT_NEAR(static_cast<int>(clicks[2].clockMs), static_cast<int>(music), kToleranceMs);
}

// Locate moves to the start of the target bar with the tempo and meter in force there,
// and the elapsed time shows the real time up to it.
TEST_F(TransportTest, LocateTakesTempoAndMeterOfTheTargetBar) {
    addTrack(0);
    tempo(0, 500000);
    timeSignature(0, 4, 2);
    tempo(3840, 1000000);  // bar 3: 60 bpm
    timeSignature(3840, 3, 2);
    note(2, 0, 100, 60);
    note(2, 3840, 100, 62);
    makeTransport();
    EXPECT_EQ(m_transport->locate(2), 0);
    EXPECT_EQ(m_transport->bar(), 3);
    EXPECT_EQ(m_transport->beatsPerMinute(), 60);
    int numerator = 0;
    int denominator = 0;
    m_transport->meter(numerator, denominator);
    EXPECT_EQ(numerator, 3);
    EXPECT_EQ(denominator, 4);
    EXPECT_EQ(m_transport->elapsedText(), "000:00:04:00");
    EXPECT_EQ(m_transport->positionText(), "003:01:000");
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return !noteOns().empty(); }, 2s));
    EXPECT_EQ(noteOns().front().data1, 62);
}

// A locate past every track's last event changes nothing and says so; one before bar 1
// rewinds.
TEST_F(TransportTest, LocateBeyondTheDataOrBeforeTheStartFails) {
    addTrack(0);
    note(2, 0, 100, 60);
    makeTransport();
    EXPECT_EQ(m_transport->locate(5), -1);
    EXPECT_EQ(m_transport->bar(), 1);
    EXPECT_EQ(m_transport->locate(-1), -1);
    EXPECT_EQ(m_transport->positionText(), "001:01:000");
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return !noteOns().empty(); }, 2s));
    EXPECT_EQ(noteOns().front().data1, 60);
}

// With the endless loop on, the song starts over at the bar end after its data has
// drained, and keeps playing.
TEST_F(TransportTest, EndlessLoopStartsOverAtTheBarEnd) {
    addTrack(0);
    note(2, 0, 100, 60);
    note(2, 960, 100, 62);
    makeTransport();
    m_transport->setEndlessLoop(1);
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 5; }, 8s));
    EXPECT_TRUE(m_transport->isPlaying());
    const std::vector<Delivered> ons = noteOns();
    EXPECT_EQ(ons[2].data1, 60);
    EXPECT_NEAR(static_cast<int>(ons[2].clockMs - ons[0].clockMs), 2000, 100);
    EXPECT_EQ(m_notices.count(kNotifyEndOfData), 0);
    m_transport->stop();
}

// A stop silences the notes held at that moment.
TEST_F(TransportTest, StopSilencesSoundingNotes) {
    addTrack(0);
    addTrack(3);
    note(2, 0, 3000, 60);
    note(3, 0, 3000, 67, 100, 3);
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 2; }, 2s));
    m_transport->stop();
    const std::vector<Delivered> all = delivered();
    int offs = 0;
    for (const Delivered& d : all)
        if ((d.status == 0x80 && d.data1 == 60) || (d.status == 0x83 && d.data1 == 67)) ++offs;
    EXPECT_EQ(offs, 2);
}

// Thru passes input on at once with the channel override, and the note-on velocity
// override leaves a note-on of velocity 0 alone.
TEST_F(TransportTest, ThruPassesInputWithOverrides) {
    makeTransport();
    m_transport->setThruOverride(2, 90);
    injectNoteOn(60, 40, 3);
    injectNoteOn(60, 0, 3);
    ASSERT_TRUE(m_backend->waitForLog(2, 2s));
    const std::vector<Delivered> out = delivered();
    EXPECT_EQ(out[0].status, 0x91);
    EXPECT_EQ(out[0].data2, 90);
    EXPECT_EQ(out[1].status, 0x91);
    EXPECT_EQ(out[1].data2, 0);
}

class TransportRecordTest : public TransportTest {
  protected:
    std::uint32_t recordCalledMs = 0;
    std::uint32_t firstNoteMs = 0;

    // Plays three notes into a take on channel 0, 500 ms apart after a short wait.
    void recordThreeNotes() {
        m_transport->setRecordTrack(3);
        recordCalledMs = rtmidiClock().milliseconds();
        m_transport->record();
        pumpFor(200ms);
        for (int i = 0; i < 3; ++i) {
            if (i == 0) firstNoteMs = rtmidiClock().milliseconds();
            injectNoteOn(60 + i);
            injectNoteOn(100, 50, 5);  // another channel: counted, not recorded
            pumpFor(500ms);
        }
    }
};

// A kept take becomes the record track's events, each at its distance in ticks from the
// one before (500 ms is 480 ticks at 120 bpm); a missing tempo and meter are put at
// tick 0 of the conductor track.
TEST_F(TransportRecordTest, KeptTakeHoldsTheNotesAtTheirTicks) {
    addTrack(0);
    addTrack(0);
    note(2, 0, 100, 40);
    makeTransport();
    IMessageBox::setTestAnswerer([](const IMessageBox::Question&) { return IMessageBox::yes; });
    recordThreeNotes();
    m_transport->stopRecording();
    EXPECT_FALSE(m_transport->isRecording());
    EXPECT_FALSE(m_transport->isOpenEndedRecording());
    ITrack& take = track(3);
    ASSERT_EQ(take.numberOfEvents(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CEvent& event = take.events().elementAtPosition(static_cast<std::size_t>(i + 1));
        EXPECT_EQ(event.byteAt(2), 60 + i);
        if (i > 0) EXPECT_NEAR(event.time(), 480, 60);
    }
    // The first note lies at its distance from the take's start (0.96 ticks a ms at 120 bpm),
    // which began between the record call and the note.
    const int first = take.events().elementAtPosition(1).time();
    EXPECT_GT(first, 0);
    EXPECT_LE(first, static_cast<int>((firstNoteMs - recordCalledMs) * 96 / 100) + 10);
    int numerator = 0;
    int denominator = 0;
    EXPECT_EQ(track(1).findMetaPair(kMetaTimeSignature, numerator, denominator), 0);
    EXPECT_EQ(track(1).events().elementAtPosition(1).time(), 0);
}

// A take that is not kept gives the record track its old events back and takes the
// inserted tempo and meter out of the conductor track again.
TEST_F(TransportRecordTest, DiscardedTakeRestoresTheTrack) {
    addTrack(0);
    addTrack(0);
    note(3, 0, 100, 50);
    note(3, 480, 100, 52);
    makeTransport();
    const std::size_t before = track(3).numberOfEvents();
    IMessageBox::setTestAnswerer([](const IMessageBox::Question& question) {
        EXPECT_EQ(question.text, "Do you want to keep the take?");
        return IMessageBox::no;
    });
    recordThreeNotes();
    m_transport->stopRecording();
    EXPECT_EQ(track(3).numberOfEvents(), before);
    EXPECT_EQ(track(3).events().elementAtPosition(1).byteAt(2), 50);
    EXPECT_EQ(track(1).numberOfEvents(), 0u);
    EXPECT_TRUE(m_transport->isOpenEndedRecording());
}

// While recording, the record track is left out of playback and the others play on.
TEST_F(TransportRecordTest, RecordTrackIsNotPlayedWhileRecording) {
    addTrack(0);
    addTrack(0);
    note(2, 0, 100, 40);
    note(3, 0, 100, 41);
    makeTransport();
    IMessageBox::setTestAnswerer([](const IMessageBox::Question&) { return IMessageBox::no; });
    m_transport->setRecordTrack(3);
    m_transport->record();
    ASSERT_TRUE(pumpUntil([&] { return !noteOns().empty(); }, 2s));
    pumpFor(100ms);
    m_transport->stopRecording();
    for (const Delivered& d : noteOns()) EXPECT_NE(d.data1, 41);
}

// A notified window hears the engine's notices through the transport until it
// unregisters.
TEST_F(TransportTest, RegisteredWindowsHearTheNotices) {
    addTrack(0);
    note(2, 0, 100, 60);
    makeTransport();
    IObjectWindow editor(16100);
    NoticeRecorder heard;
    heard.handleEventsFor(&editor);
    m_transport->addNotifyTarget(&editor);
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return heard.count(kNotifySixteenth) >= 2; }, 2s));
    m_transport->removeNotifyTarget(&editor);
    pumpFor(20ms);
    const std::size_t seen = heard.ids.size();
    pumpFor(200ms);
    EXPECT_EQ(heard.ids.size(), seen);
    heard.stopHandlingEventsFor(&editor);
}

// Echo repeats an echoed track's note one delay after its note-off, with falling velocity.
TEST_F(TransportTest, EchoRepeatsWithFallingVelocity) {
    addTrack(0);
    note(2, 0, 96, 60);  // 100 ms
    makeTransport();
    m_transport->engine()->echoDelay.store(150);
    m_transport->engine()->echoTracks[2].store(1);
    m_transport->setEcho(true);
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 3; }, 3s));
    const std::vector<Delivered> ons = noteOns();
    EXPECT_EQ(ons[1].data2, 100);
    EXPECT_EQ(ons[2].data2, 80);
    EXPECT_NEAR(static_cast<int>(ons[1].clockMs - ons[0].clockMs), 250, kToleranceMs);
    m_transport->stop();
}
