#include "engine/core/TakeRecorder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFakes.hpp"
#include "engine/core/EngineConstants.hpp"

namespace {
CEvent channelEvent(int time, std::vector<unsigned char> bytes) {
    CEvent::Bytes list;
    for (unsigned char b : bytes) list.addAsLast(b);
    return CEvent(time, static_cast<char>(kKindChannel), list);
}
CEvent metaEvent(int time, std::vector<unsigned char> bytes) {
    CEvent::Bytes list;
    for (unsigned char b : bytes) list.addAsLast(b);
    return CEvent(time, static_cast<char>(kKindMeta), list);
}
std::vector<unsigned char> bytesOf(const CEvent& event) {
    std::vector<unsigned char> out;
    for (std::size_t i = 1; i <= event.numberOfBytes(); ++i) out.push_back(event.byteAt(i));
    return out;
}
}  // namespace

// An empty conductor track gets FF 58 04 04 02 18 08 and FF 51 03 07 A1 20 at tick 0; a
// discarded take removes both again.
TEST(TakeRecorder, MissingMeterAndTempoAreInsertedAndRemovedAgain) {
    ITrack conductor(1);
    TakeRecorder recorder;
    recorder.begin(conductor, nullptr, 500000, 4, 4, false);
    ASSERT_TRUE(recorder.insertedMeter());
    ASSERT_TRUE(recorder.insertedTempo());
    ASSERT_EQ(conductor.numberOfEvents(), 2u);
    std::vector<std::vector<unsigned char>> found;
    for (const CEvent& e : conductor.events()) {
        EXPECT_EQ(e.time(), 0);
        found.push_back(bytesOf(e));
    }
    EXPECT_NE(
        std::find(found.begin(), found.end(), std::vector<unsigned char>{0x58, 4, 4, 2, 24, 8}),
        found.end());
    EXPECT_NE(std::find(found.begin(), found.end(),
                        std::vector<unsigned char>{0x51, 3, 0x07, 0xA1, 0x20}),
              found.end());
    recorder.discard(conductor, nullptr);
    EXPECT_EQ(conductor.numberOfEvents(), 0u);
}

// The inserted events stand at absolute tick 0 even when the conductor track holds later
// events; those keep their absolute times.
TEST(TakeRecorder, InsertedEventsStandAtTickZeroBeforeLaterEvents) {
    ITrack conductor(1);
    conductor.appendEvent(metaEvent(960, {0x01, 2, 'h', 'i'}));
    TakeRecorder recorder;
    recorder.begin(conductor, nullptr, 468750, 6, 8, false);
    ASSERT_TRUE(conductor.toAbsoluteTimes() == 0);
    ASSERT_EQ(conductor.numberOfEvents(), 3u);
    const CEvent& first = conductor.events().elementAtPosition(1);
    const CEvent& second = conductor.events().elementAtPosition(2);
    const CEvent& text = conductor.events().elementAtPosition(3);
    EXPECT_EQ(first.time(), 0);
    EXPECT_EQ(second.time(), 0);
    EXPECT_EQ(text.time(), 960);
    EXPECT_EQ(bytesOf(text)[0], 0x01);
    const auto meter = bytesOf(first)[0] == 0x58 ? bytesOf(first) : bytesOf(second);
    EXPECT_EQ(meter, (std::vector<unsigned char>{0x58, 4, 6, 3, 24, 8}));
}

// A conductor track with a tempo and a time signature is left as it is.
TEST(TakeRecorder, ExistingMeterAndTempoAreKept) {
    ITrack conductor(1);
    conductor.appendEvent(TakeRecorder::meterEvent(3, 4));
    conductor.appendEvent(TakeRecorder::tempoEvent(600000));
    TakeRecorder recorder;
    recorder.begin(conductor, nullptr, 500000, 4, 4, false);
    EXPECT_FALSE(recorder.insertedMeter());
    EXPECT_FALSE(recorder.insertedTempo());
    recorder.discard(conductor, nullptr);
    EXPECT_EQ(conductor.numberOfEvents(), 2u);
}

// A take that is not kept gives the record track its former events back.
TEST(TakeRecorder, DiscardedTakeRestoresTheRecordTrack) {
    ITrack conductor(1);
    ITrack track(2);
    track.appendEvent(channelEvent(0, {0x90, 60, 100}));
    track.appendEvent(channelEvent(480, {0x80, 60, 0}));
    const int length = track.computeLength();
    TakeRecorder recorder;
    recorder.begin(conductor, &track, 500000, 4, 4, false);
    EXPECT_EQ(track.numberOfEvents(), 0u);
    recorder.discard(conductor, &track);
    ASSERT_EQ(track.numberOfEvents(), 2u);
    EXPECT_EQ(track.events().elementAtPosition(2).time(), 480);
    EXPECT_EQ(bytesOf(track.events().elementAtPosition(2)),
              (std::vector<unsigned char>{0x80, 60, 0}));
    EXPECT_EQ(track.computeLength(), length);
}

// A kept take becomes the record track's events in order with its delta times; an audio
// take leaves the record track alone.
TEST(TakeRecorder, KeptTakeBecomesTheRecordTrack) {
    ITrack conductor(1);
    ITrack track(2);
    track.appendEvent(channelEvent(0, {0x90, 40, 100}));
    TakeRecorder recorder;
    recorder.begin(conductor, &track, 500000, 4, 4, false);
    TakeRecorder::Take take;
    take.addAsLast(makeMessage(480, 0x91, 60, 100));
    take.addAsLast(makeMessage(240, 0x91, 62, 100));
    take.addAsLast(makeMessage(240, 0x81, 60, 0));
    recorder.keep(&track, take);
    ASSERT_EQ(track.numberOfEvents(), 3u);
    const int times[] = {480, 240, 240};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(track.events().elementAtPosition(i + 1).time(), times[i]);
    EXPECT_EQ(bytesOf(track.events().elementAtPosition(2)),
              (std::vector<unsigned char>{0x91, 62, 100}));

    ITrack audioTrack(3);
    audioTrack.appendEvent(channelEvent(0, {0x90, 40, 100}));
    recorder.begin(conductor, &audioTrack, 500000, 4, 4, true);
    EXPECT_EQ(audioTrack.numberOfEvents(), 1u);
}

// Only channel messages on the record channel at or after the record start pass the gate.
TEST(TakeRecorder, GatePassesOnlyChannelMessagesOfTheTakeOnTheRecordChannel) {
    struct Case {
        MidiMessageStruct message;
        std::uint32_t start;
        bool passes;
    };
    const Case cases[] = {
        {makeMessage(1000, 0x92, 60, 1), 1000, true},
        {makeMessage(999, 0x92, 60, 1), 1000, false},             // before the count-off ended
        {makeMessage(1000, 0x93, 60, 1), 1000, false},            // other channel
        {makeMessage(1000, 0xF2, 0, 0), 1000, false},             // song position, "channel" 2
        {makeMessage(1000, 0xF8), 1000, false},                   // clock
        {makeMessage(1000, 0xFE), 1000, false},                   // active sensing
        {makeMessage(1000, 0x92, 60, 1), kNoRecordStart, false},  // no take running
        {makeMessage(5, 0xE2, 0, 64), 0xFFFFFFF0u, true},         // the clock wrapped
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakeRecorder::passesGate(c.message, 2, c.start), c.passes)
            << std::hex << int(c.message.status);
}
