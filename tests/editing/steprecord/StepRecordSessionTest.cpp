// The chord rule on given input times, the notes a message makes, and the Ok merge.

#include "editing/StepRecordSession.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiMessageStruct.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/steprecord/PlacedNotes.hpp"
#include "tests/editing/steprecord/TrackEvents.hpp"

namespace {

MidiMessageStruct message(std::uint32_t ms, int status, int key, int velocity) {
    MidiMessageStruct m;
    m.time = static_cast<std::int32_t>(ms);
    m.status = static_cast<std::uint8_t>(status);
    m.data1 = static_cast<std::uint8_t>(key);
    m.data2 = static_cast<std::uint8_t>(velocity);
    return m;
}
MidiMessageStruct noteOn(std::uint32_t ms, int key, int channel = 0) {
    return message(ms, 0x90 | channel, key, 100);
}

class StepRecordSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { resetSequenceGlobals(); }
    void TearDown() override { resetSequenceGlobals(); }

    // Each inner list is one retrieved block.
    void take(std::initializer_list<std::vector<MidiMessageStruct>> blocks, int channel = 0) {
        for (const auto& block : blocks) session.takeMessages(block.data(), block.size(), channel);
    }

    ILinkedSequence<MeterMapEntry> map;
    StepRecordSession session{map, 480};
};

}  // namespace

// Notes within 45 ms of the chord's first one share its position; one more than 45 ms
// after it moves one step on (a whole bar here) and starts the next chord. The first
// note starts a chord where the position stands, also when it is not first in its block,
// and the chord start is kept across blocks and measured with wrap-around.
TEST_F(StepRecordSessionTest, ChordRule) {
    const struct {
        const char* name;
        std::vector<std::vector<MidiMessageStruct>> blocks;
        std::vector<Placed> placed;
    } cases[] = {
        {"chord, then 46 ms after its first note",
         {{noteOn(1000, 60), noteOn(1020, 64), noteOn(1045, 67)}, {noteOn(1046, 72)}},
         {{0, 60}, {0, 64}, {0, 67}, {1920, 72}}},
        {"first note late in its block",
         {{message(5000, 0x80, 50, 0), noteOn(5000, 60)}, {noteOn(5010, 64)}, {noteOn(5100, 65)}},
         {{0, 60}, {0, 64}, {1920, 65}}},
        {"the first note at time 0", {{noteOn(0, 60)}, {noteOn(30, 62)}}, {{0, 60}, {0, 62}}},
        {"across the clock's wrap",
         {{noteOn(0xFFFFFFF0u, 60)}, {noteOn(0x10, 62)}, {noteOn(0x40, 64)}},
         {{0, 60}, {0, 62}, {1920, 64}}},
        {"every chord one step on",
         {{noteOn(100, 60)}, {noteOn(200, 61)}, {noteOn(300, 62), noteOn(301, 63)}},
         {{0, 60}, {1920, 61}, {3840, 62}, {3840, 63}}},
    };
    for (const auto& c : cases) {
        StepRecordSession fresh(map, 480);
        for (const auto& block : c.blocks) fresh.takeMessages(block.data(), block.size(), 0);
        EXPECT_EQ(noteOnsOf(fresh), c.placed) << c.name;
    }
}

// Without Auto Advance every note lands where the position stands and the chord start
// stays; once it is on again the next note more than 45 ms after that start moves on.
TEST_F(StepRecordSessionTest, AutoAdvanceOff) {
    session.setAutoAdvance(false);
    take({{noteOn(0, 60)}, {noteOn(100, 61)}, {noteOn(200, 62)}});
    session.advance();
    take({{noteOn(300, 63)}});
    session.setAutoAdvance(true);
    take({{noteOn(310, 64)}});
    EXPECT_EQ(noteOnsOf(session),
              (std::vector<Placed>{{0, 60}, {0, 61}, {0, 62}, {1920, 63}, {3840, 64}}));
}

// Only note-ons above velocity 0 on the track's channel make notes; each makes a note-on
// as received and a velocity-0 note-on of the same key one duration later.
TEST_F(StepRecordSessionTest, UsedMessagesAndTheirNotes) {
    session.chooseStep(2);
    session.chooseDuration(6);
    take({{message(0, 0x93, 60, 0), message(0, 0x83, 60, 64), noteOn(0, 61, 4),
           message(0, 0xB3, 7, 100), message(0, 0xA3, 60, 50), message(0, 0x93, 62, 90)}},
         3);
    const ILinkedSequence<CEvent> events = session.recordedEvents();
    ASSERT_EQ(events.numberOfElements(), 2u);
    const CEvent& on = events.elementAtPosition(1);
    const CEvent& off = events.elementAtPosition(2);
    EXPECT_EQ(on.kind(), kKindChannel);
    EXPECT_EQ(on.numberOfBytes(), 3u);
    EXPECT_EQ((TrackEvent{on.time(), on.byteAt(1), on.byteAt(2), on.byteAt(3)}),
              (TrackEvent{0, 0x93, 62, 90}));
    EXPECT_EQ((TrackEvent{off.time(), off.byteAt(1), off.byteAt(2), off.byteAt(3)}),
              (TrackEvent{120, 0x93, 62, 0}));
}

// Ok inserts in the order entered, after the events already at a time: a note whose
// duration equals the step is ended before the same key starts again, and a chord keeps
// its order behind what the track held at that tick.
TEST_F(StepRecordSessionTest, OkMergeKeepsTheEnteredOrder) {
    IMidiTrack track(2, nullptr, nullptr);
    CEvent::Bytes bytes;
    for (unsigned char b : {0x90, 40, 70}) bytes.addAsLast(b);
    track.appendEvent(CEvent(1920, kKindChannel, bytes));
    track.computeLength();
    session.chooseDuration(0);
    take({{noteOn(0, 60), noteOn(10, 64)}, {noteOn(100, 60)}});
    ASSERT_TRUE(session.mergeInto(track));
    EXPECT_FALSE(track.isAbsolute());
    EXPECT_EQ(eventsOf(track), (std::vector<TrackEvent>{{0, 0x90, 60, 100},
                                                        {0, 0x90, 64, 100},
                                                        {1920, 0x90, 40, 70},
                                                        {1920, 0x90, 60, 0},
                                                        {1920, 0x90, 64, 0},
                                                        {1920, 0x90, 60, 100},
                                                        {3840, 0x90, 60, 0}}));
    const int length = track.trackLength();
    track.computeLength();
    EXPECT_EQ(track.trackLength(), length);
    EXPECT_EQ(track.playbackList().numberOfElements(), 7u);
}

// A note that ends where the same key starts, in the track or among the entered notes
// (after Back up), ends before that start: after it, the end would cut the other note.
TEST_F(StepRecordSessionTest, OkEndsANoteBeforeTheSameKeyStartsThere) {
    IMidiTrack track(2, nullptr, nullptr);
    for (auto [delta, velocity] : {std::pair{1920, 70}, std::pair{480, 0}}) {
        CEvent::Bytes bytes;
        for (unsigned char b : {0x90, 60, velocity}) bytes.addAsLast(b);
        track.appendEvent(CEvent(delta, kKindChannel, bytes));
    }
    track.computeLength();
    session.chooseDuration(0);  // a whole bar: each note ends where the next step starts
    take({{noteOn(0, 64)}, {noteOn(100, 64)}});
    session.backUp();
    session.setAutoAdvance(false);
    take({{noteOn(200, 60)}});
    ASSERT_TRUE(session.mergeInto(track));
    EXPECT_EQ(eventsOf(track), (std::vector<TrackEvent>{{0, 0x90, 64, 100},
                                                        {0, 0x90, 60, 100},
                                                        {1920, 0x90, 60, 0},
                                                        {1920, 0x90, 60, 70},
                                                        {1920, 0x90, 64, 0},
                                                        {1920, 0x90, 64, 100},
                                                        {2400, 0x90, 60, 0},
                                                        {3840, 0x90, 64, 0}}));
}

// Ok with nothing entered leaves the events as they were, in delta form.
TEST_F(StepRecordSessionTest, OkWithoutNotesLeavesTheTrack) {
    IMidiTrack track(2, nullptr, nullptr);
    CEvent::Bytes bytes;
    for (unsigned char b : {0x90, 40, 70}) bytes.addAsLast(b);
    track.appendEvent(CEvent(100, kKindChannel, bytes));
    track.appendEvent(CEvent(50, kKindChannel, bytes));
    const std::vector<TrackEvent> before = eventsOf(track);
    ASSERT_TRUE(session.mergeInto(track));
    EXPECT_EQ(eventsOf(track), before);
    EXPECT_FALSE(track.isAbsolute());
    EXPECT_EQ(track.events().elementAtPosition(2).time(), 50);
}
