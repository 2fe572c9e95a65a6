#include "sequence/Mtrack.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "tests/sequence/EventBuilders.hpp"

namespace {

// A track in absolute form with note-ons at the given times.
ITrack absoluteTrack(std::initializer_list<int> times) {
    ITrack track(2);
    track.toAbsoluteTimes();
    for (int t : times) track.appendEvent(noteOn(t, 60 + static_cast<int>(track.numberOfEvents())));
    return track;
}

// The note bytes of the events, which the builders make unique per position.
std::vector<int> notes(const ITrack& track) {
    std::vector<int> result;
    for (const CEvent& event : track.events()) result.push_back(event.byteAt(2));
    return result;
}

}  // namespace

// A new track is empty, "MTrk", channel 1, in delta form.
TEST(ITrackConstruction, NewTrackDefaults) {
    ITrack track(5);
    EXPECT_EQ(track.trackNumber(), 5);
    EXPECT_EQ(track.channel(), 1);
    EXPECT_EQ(track.chunkId(), "MTrk");
    EXPECT_EQ(track.trackLength(), 0);
    EXPECT_EQ(track.isAbsolute(), 0);
    EXPECT_EQ(track.numberOfEvents(), 0u);
}

// A track made from a list copies it and computes its length; a copied track keeps its own
// cursor over its own events.
TEST(ITrackConstruction, CopiesComputeLengthAndOwnTheirEvents) {
    ITrack::EventList list;
    list.addAsLast(noteOn(0));
    list.addAsLast(noteOn(200));
    ITrack fromList(list);
    EXPECT_EQ(fromList.trackLength(), 1 + 3 + 2 + 2);  // the second status is left out

    ITrack copy(fromList);
    EXPECT_EQ(copy.trackLength(), fromList.trackLength());
    copy.events().elementAtPosition(1).setTime(7);
    EXPECT_EQ(fromList.events().elementAtPosition(1).time(), 0);
    copy.cursor().setToLast();
    EXPECT_EQ(copy.cursor().element().time(), 200);
}

// Absolute times are the running sums of the deltas; converting back restores the deltas.
TEST(ITrackTimes, AbsoluteAndDeltaRoundTrip) {
    ITrack track(2);
    for (int delta : {0, 100, 0, 250, 5}) track.appendEvent(noteOn(delta));
    EXPECT_EQ(track.toAbsoluteTimes(), 0);
    EXPECT_EQ(eventTimes(track), (std::vector<int>{0, 100, 100, 350, 355}));
    EXPECT_EQ(track.toAbsoluteTimes(), 0);  // already absolute: nothing happens
    EXPECT_EQ(eventTimes(track), (std::vector<int>{0, 100, 100, 350, 355}));
    track.toDeltaTimes();
    EXPECT_EQ(eventTimes(track), (std::vector<int>{0, 100, 0, 250, 5}));
    EXPECT_EQ(track.isAbsolute(), 0);
}

// A track of one event keeps its time in both forms, and its flag says deltas again, so
// that events appended as deltas afterwards are not taken for absolute times.
TEST(ITrackTimes, SingleEventReturnsToDeltaForm) {
    ITrack track(2);
    track.appendEvent(noteOn(300));
    track.toAbsoluteTimes();
    track.toDeltaTimes();
    EXPECT_EQ(track.isAbsolute(), 0);
    EXPECT_EQ(eventTimes(track), (std::vector<int>{300}));
    track.appendEvent(noteOn(50));
    track.toAbsoluteTimes();
    EXPECT_EQ(eventTimes(track), (std::vector<int>{300, 350}));
}

// Sums of deltas beyond 32 bits are refused and leave the deltas as they were.
TEST(ITrackTimes, AbsoluteSumOverflowIsRefused) {
    ITrack track(2);
    for (int i = 0; i < 9; ++i) track.appendEvent(noteOn(kMaxEventTime));
    EXPECT_EQ(track.toAbsoluteTimes(), -1);
    EXPECT_EQ(track.isAbsolute(), 0);
    EXPECT_EQ(track.events().elementAtPosition(9).time(), kMaxEventTime);
}

// insertEventAt goes before events of the same time; insertEventAfterEqual after them; both
// leave the cursor on the new event and return its position.
TEST(ITrackInsert, EqualTimesBeforeOrAfter) {
    const struct {
        bool after;
        int time;
        int position;
    } cases[] = {{false, 100, 2}, {true, 100, 4},  {false, 0, 1},  {true, 0, 2},    {false, 50, 2},
                 {true, 50, 2},   {false, 300, 5}, {true, 300, 6}, {false, 999, 6}, {true, 999, 6}};
    for (const auto& c : cases) {
        ITrack track = absoluteTrack({0, 100, 100, 200, 300});
        CEvent event = noteOn(-5, 1);
        const int position = c.after ? track.insertEventAfterEqual(event, c.time)
                                     : track.insertEventAt(event, c.time);
        EXPECT_EQ(position, c.position) << c.after << " " << c.time;
        EXPECT_EQ(event.time(), c.time);
        EXPECT_EQ(track.events().elementAtPosition(position).byteAt(2), 1);
        EXPECT_EQ(track.cursor().position(), static_cast<std::size_t>(position));
    }
}

// Copying events one by one with the stable insert keeps their order at one tick.
TEST(ITrackInsert, StableInsertKeepsOrderOfCopies) {
    ITrack source = absoluteTrack({0, 480, 480, 480});
    ITrack target = absoluteTrack({480});
    for (const CEvent& event : source.events()) {
        CEvent copy = event;
        target.insertEventAfterEqual(copy, event.time());
    }
    EXPECT_EQ(notes(target), (std::vector<int>{60, 60, 61, 62, 63}));
}

// The inserted event's coded size is added to the length.
TEST(ITrackInsert, AddsCodedSize) {
    ITrack track = absoluteTrack({});
    CEvent event = noteOn(0);
    track.insertEventAt(event, 200);
    EXPECT_EQ(track.trackLength(), 2 + 3);
}

// Inserts are refused in delta form and for times a variable-length quantity cannot hold;
// nothing changes then.
TEST(ITrackInsert, RefusesDeltaFormAndUncodableTimes) {
    ITrack delta(2);
    CEvent event = noteOn(7);
    EXPECT_EQ(delta.insertEventAt(event, 10), -1);
    EXPECT_EQ(delta.insertEventAfterEqual(event, 10), -1);
    ITrack track = absoluteTrack({0, 10});
    for (int time : {kMaxEventTime + 1, -1, INT32_MAX}) {
        EXPECT_EQ(track.insertEventAt(event, time), -1);
        EXPECT_EQ(track.insertEventAfterEqual(event, time), -1);
    }
    EXPECT_EQ(event.time(), 7);
    EXPECT_EQ(track.numberOfEvents(), 2u);
    EXPECT_EQ(track.insertEventAt(event, kMaxEventTime), 3);
}

// appendEvent refuses times that cannot be coded, in either form.
TEST(ITrackAppendEvent, RefusesUncodableTimes) {
    ITrack track(2);
    EXPECT_EQ(track.appendEvent(noteOn(kMaxEventTime + 1)), -1);
    EXPECT_EQ(track.addEvent(noteOn(-3)), -1);
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(track.trackLength(), 0);
    EXPECT_EQ(track.addEvent(noteOn(kMaxEventTime)), 1);
    EXPECT_EQ(track.trackLength(), 4 + 3);
}

// removeEvent with closeGap moves the later events earlier by the removed event's gap;
// without it the times stay; the first and last events never close a gap.
TEST(ITrackRemove, CloseGapMovesLaterEvents) {
    const struct {
        unsigned position;
        int closeGap;
        std::vector<int> times;
    } cases[] = {{3, 1, {0, 100, 250}},
                 {3, 0, {0, 100, 400}},
                 {2, 1, {0, 100, 250}},
                 {1, 1, {100, 250, 400}},
                 {4, 1, {0, 100, 250}}};
    for (const auto& c : cases) {
        ITrack track = absoluteTrack({0, 100, 250, 400});
        const int length = track.trackLength();
        EXPECT_EQ(track.removeEvent(c.position, c.closeGap), 0);
        EXPECT_EQ(eventTimes(track), c.times) << c.position << " " << c.closeGap;
        EXPECT_LT(track.trackLength(), length);
    }
}

// removeEvent refuses positions outside the track and delta form.
TEST(ITrackRemove, RefusesBadPositionOrDeltaForm) {
    ITrack track = absoluteTrack({0, 100});
    EXPECT_EQ(track.removeEvent(0, 0), -1);
    EXPECT_EQ(track.removeEvent(3, 0), -1);
    track.toDeltaTimes();
    EXPECT_EQ(track.removeEvent(1, 0), -1);
    EXPECT_EQ(track.numberOfEvents(), 2u);
}

// removeEventsByType removes every event of that first byte and kind, and counts them.
TEST(ITrackRemove, ByTypeAndKind) {
    ITrack track = absoluteTrack({});
    track.appendEvent(timeSignature(0, 3, 2));
    track.appendEvent(noteOn(0));
    track.appendEvent(makeEvent(10, kKindChannel, {0x58, 1}));  // same byte, other kind
    track.appendEvent(timeSignature(20, 4, 2));
    EXPECT_EQ(track.removeEventsByType(0x58, kKindMeta), 2);
    EXPECT_EQ(track.numberOfEvents(), 2u);
    track.computeLength();
    const int exact = track.trackLength();
    EXPECT_EQ(exact, 1 + 3 + 1 + 2);
    track.toDeltaTimes();
    EXPECT_EQ(track.removeEventsByType(0x90, kKindChannel), -1);
}

// Front meta events lie at time 0 and carry the text's length as a variable-length quantity.
TEST(ITrackMeta, CopyrightAndCommentsAtFront) {
    ITrack track(1);
    track.appendEvent(noteOn(10));
    track.insertComments("hi");
    track.insertCopyright(IString(std::string(130, 'c')));
    const CEvent& copyright = track.events().elementAtPosition(1);
    EXPECT_EQ(copyright.kind(), kKindMeta);
    EXPECT_EQ(copyright.byteAt(1), 0x02);
    EXPECT_EQ(copyright.byteAt(2), 0x81);
    EXPECT_EQ(copyright.byteAt(3), 0x02);
    EXPECT_EQ(copyright.numberOfBytes(), 133u);
    EXPECT_EQ(eventBytes(track.events().elementAtPosition(2)),
              (std::vector<int>{0x01, 0x02, 'h', 'i'}));
    const int kept = track.trackLength();
    EXPECT_EQ(track.computeLength(), kept);
}

// A key signature is inserted only for keys -7 to 7 and a minor flag of 0 or 1.
TEST(ITrackMeta, KeySignatureRange) {
    ITrack track(1);
    EXPECT_EQ(track.insertKeySignature(8, 0), -1);
    EXPECT_EQ(track.insertKeySignature(2, 3), -1);
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(track.insertKeySignature(-3, 1), 0);
    EXPECT_EQ(eventBytes(track.events().firstElement()), (std::vector<int>{0x59, 2, 0xFD, 1}));
    EXPECT_EQ(track.trackLength(), 6);
}

// bank is the value of the first bank select (controller 0), not of any controller.
TEST(ITrackSettings, BankFindsControllerZero) {
    ITrack track(2);
    track.appendEvent(makeEvent(0, kKindChannel, {0xB0, 7, 100}));
    EXPECT_EQ(track.bank(), -1);
    track.appendEvent(makeEvent(0, kKindChannel, {0xB0, 0, 3}));
    track.appendEvent(makeEvent(0, kKindChannel, {0xB0, 0, 9}));
    EXPECT_EQ(track.bank(), 3);
}

// program is the first program change's number.
TEST(ITrackSettings, ProgramFindsFirstProgramChange) {
    ITrack track(2);
    EXPECT_EQ(track.program(), -1);
    track.appendEvent(makeEvent(0, kKindMeta, {0x7F, 0x01, 0xC0}));
    track.appendEvent(makeEvent(0, kKindChannel, {0xC3, 17}));
    EXPECT_EQ(track.program(), 17);
}

// findMetaPair reads time and key signatures; exponents and keys out of range are refused.
TEST(ITrackSettings, FindMetaPair) {
    const struct {
        CEvent event;
        int type;
        int result, first, second;
    } cases[] = {
        {timeSignature(0, 6, 3), 0x58, 0, 6, 8},
        {timeSignature(0, 3, 40), 0x58, -1, -99, -99},
        {timeSignature(0, 3, 200), 0x58, -1, -99, -99},
        {makeEvent(0, kKindMeta, {0x59, 2, 0xFB, 1}), 0x59, 0, -5, 1},
        {makeEvent(0, kKindMeta, {0x59, 2, 9, 0}), 0x59, -1, -99, -99},
        {makeEvent(0, kKindMeta, {0x58, 1}), 0x58, -1, -99, -99},
        {timeSignature(0, 6, 3), 0x51, -1, -99, -99},
    };
    for (const auto& c : cases) {
        ITrack track(1);
        track.appendEvent(c.event);
        int first = -99, second = -99;
        EXPECT_EQ(track.findMetaPair(c.type, first, second), c.result);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

// findMetaValue gives the first tempo in beats per minute; a tempo of 0 is refused.
TEST(ITrackSettings, FindMetaValue) {
    ITrack track(1);
    int value = -1;
    EXPECT_EQ(track.findMetaValue(0x51, value), -1);
    track.appendEvent(tempoEvent(0, 0));
    EXPECT_EQ(track.findMetaValue(0x51, value), -1);
    ITrack good(1);
    good.appendEvent(tempoEvent(0, 500000));
    good.appendEvent(tempoEvent(0, 1000000));
    EXPECT_EQ(good.findMetaValue(0x51, value), 0);
    EXPECT_EQ(value, 120);
    EXPECT_EQ(good.findMetaValue(0x58, value), -1);
}

// The length counts running status as the writer does: a meta event in between makes the
// next note write its status again.
TEST(ITrackLength, RunningStatusAsWritten) {
    ITrack track(2);
    track.appendEvent(noteOn(0));
    track.appendEvent(tempoEvent(0));
    track.appendEvent(noteOn(0, 62));
    track.appendEvent(noteOn(0, 64));
    track.appendEvent(makeEvent(0, kKindChannel, {0x80, 62, 0}));
    // 4 + (1 + 1 + 5) + 4 + 3 + 4
    EXPECT_EQ(track.computeLength(), 22);
}

// The length counts deltas in either form, and times of every size.
TEST(ITrackLength, SameInBothForms) {
    ITrack track(2);
    for (int delta : {0, 127, 128, 16384, 2097152}) track.appendEvent(noteOn(delta));
    const int delta = track.computeLength();
    EXPECT_EQ(delta, (1 + 3) + (1 + 2) + (2 + 2) + (3 + 2) + (4 + 2));
    track.toAbsoluteTimes();
    EXPECT_EQ(track.computeLength(), delta);
}

// varLenSize counts the 7-bit groups.
TEST(ITrackLength, VarLenSize) {
    const struct {
        unsigned value;
        int size;
    } cases[] = {{0, 1},       {127, 1},     {128, 2},        {16383, 2},     {16384, 3},
                 {2097151, 3}, {2097152, 4}, {0x0FFFFFFF, 4}, {0xFFFFFFFF, 4}};
    for (const auto& c : cases) EXPECT_EQ(ITrack::varLenSize(c.value), c.size) << c.value;
}

// setChannel re-channels channel messages and stores the channel.
TEST(ITrackChannel, SetChannelRechannelsEvents) {
    ITrack track(2);
    track.appendEvent(noteOn(0, 60, 100, 3));
    track.appendEvent(tempoEvent(0));
    track.setChannel(9);
    EXPECT_EQ(track.channel(), 9);
    EXPECT_EQ(track.events().elementAtPosition(1).byteAt(1), 0x99);
    EXPECT_EQ(track.events().elementAtPosition(2).byteAt(1), 0x51);
    track.assignChannel(2);
    EXPECT_EQ(track.events().elementAtPosition(1).byteAt(1), 0x99);
}

// clear empties the track and returns it to delta form.
TEST(ITrackClear, EmptiesAndResets) {
    ITrack track = absoluteTrack({0, 5});
    track.clear();
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(track.trackLength(), 0);
    EXPECT_EQ(track.isAbsolute(), 0);
}

// The chunk coder is not there yet: reading and writing report failure.
TEST(ITrackChunk, WriteThenReadKeepsEventsAndMovesSysExToTheList) {
    globalSysExList.removeAll();
    ITrack written(2);
    written.appendEvent(noteOn(0, 60, 100, 3));
    written.appendEvent(makeEvent(10, kKindSysExF0, {0xF0, 0x43, 0x10, 0xF7}));
    written.appendEvent(noteOn(20, 62, 0, 3));
    written.computeLength();
    std::stringstream stream;
    ASSERT_EQ(written.write(stream), 0);

    ITrack read(2);
    ASSERT_EQ(read.read(stream), 0);
    ASSERT_EQ(read.numberOfEvents(), 2u);
    // The SysEx message's delta passes on, so the second note keeps its place.
    EXPECT_EQ(eventTimes(read), (std::vector<int>{0, 30}));
    EXPECT_EQ(read.channel(), 3);
    EXPECT_EQ(globalSysExList.numberOfElements(), 1u);
    globalSysExList.removeAll();
}

// Another chunk id is left in the stream for its own reader; the track stays as it was.
TEST(ITrackChunk, OtherChunkIsRefusedAndPutBack) {
    ITrack track(2);
    track.appendEvent(noteOn(0));
    std::stringstream stream(std::string("KAud\0\0\0\0", 8));
    EXPECT_EQ(track.read(stream), -1);
    EXPECT_EQ(track.numberOfEvents(), 1u);
    EXPECT_EQ(stream.tellg(), 0);
}

// Every chunk a header announces is written: a track without events writes End of Track.
TEST(ITrackChunk, EmptyTrackWritesItsChunk) {
    std::stringstream empty;
    ITrack none(3);
    EXPECT_EQ(none.write(empty), 0);
    EXPECT_EQ(empty.str(), std::string("MTrk\0\0\0\x04\0\xFF\x2F\0", 12));
}

// A status byte inside a message does not end the chunk: the plain reader keeps the rest.
TEST(ITrackChunk, StatusInsideAMessageKeepsTheRest) {
    std::string data("\0\x90\xBC\x40\0", 5);
    for (int i = 0; i < 100; ++i) data += std::string("\0\x90\x3C\x40", 4);
    data += std::string("\0\xFF\x2F\0", 4);
    const std::uint32_t n = static_cast<std::uint32_t>(data.size());
    std::string chunk = "MTrk";
    for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>(n >> shift);
    std::stringstream stream(chunk + data);
    ITrack track(2);
    ASSERT_EQ(track.read(stream), 0);
    EXPECT_EQ(track.numberOfEvents(), 101u);
}

// On tracks with many equal times the insert positions are those of a walk from the front:
// before the first event at or after the time, or after the last event at or before it.
TEST(ITrackInsert, PositionsMatchWalkFromFront) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        ITrack track(2);
        track.toAbsoluteTimes();
        int time = 0;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            time += static_cast<int>(random() % 3) * 10;
            track.appendEvent(noteOn(time));
        }
        const int at = static_cast<int>(random() % 40);
        std::size_t before = 1, after = 1;
        for (const CEvent& event : track.events()) {
            if (event.time() < at) ++before;
            if (event.time() <= at) ++after;
        }
        ITrack copy(track);
        CEvent event = noteOn(0);
        EXPECT_EQ(track.insertEventAt(event, at), static_cast<int>(before));
        EXPECT_EQ(copy.insertEventAfterEqual(event, at), static_cast<int>(after));
    }
}
