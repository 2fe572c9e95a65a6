#include "engine/core/PlaybackMerger.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFakes.hpp"

namespace {
std::vector<MidiMessageStruct> drain(PlaybackQueue& queue) {
    std::vector<MidiMessageStruct> out;
    MidiMessageStruct message;
    while (queue.pop(message)) out.push_back(message);
    return out;
}
}  // namespace

// Messages come out in time order as deltas; equal times: audio first, then track order.
TEST(PlaybackMerger, MergesByTimeWithDeltasAndStableOrderOnEqualTimes) {
    FakeTrack audio({makeMessage(480, 0x7F, 'P', 1, 0)});
    FakeTrack track2({makeMessage(0, 0x91, 60, 100, 2), makeMessage(480, 0x81, 60, 0, 2)});
    FakeTrack track3({makeMessage(0, 0x92, 64, 100, 3), makeMessage(240, 0x82, 64, 0, 3),
                      makeMessage(480, 0x92, 67, 90, 3)});
    IPlaybackSource* sources[] = {&audio, &track2, &track3};
    auto queue = std::make_unique<PlaybackQueue>();
    PlaybackMerger merger;
    EXPECT_EQ(merger.merge(*queue, sources, 3, false), 6);
    const auto out = drain(*queue);
    const int tracks[] = {2, 3, 3, 0, 2, 3};
    const int deltas[] = {0, 0, 240, 240, 0, 0};
    ASSERT_EQ(out.size(), 6u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].track, tracks[i]) << i;
        EXPECT_EQ(out[i].time, deltas[i]) << i;
    }
    EXPECT_EQ(out[3].status, 0x7F);
    EXPECT_EQ(merger.timeBase(), 480u);
}

// A refill stops at the fill level and the next one continues with correct deltas.
TEST(PlaybackMerger, RefillsUpToTheFillLevelAndContinuesLater) {
    std::vector<MidiMessageStruct> dense;
    for (int i = 0; i < 1000; ++i) dense.push_back(makeMessage(i * 10, 0x90, 60, 1, 2));
    FakeTrack track(dense);
    IPlaybackSource* sources[] = {nullptr, &track};
    auto queue = std::make_unique<PlaybackQueue>();
    PlaybackMerger merger;
    EXPECT_EQ(merger.merge(*queue, sources, 2, false), 512);
    MidiMessageStruct message;
    for (int i = 0; i < 400; ++i) queue->pop(message);
    EXPECT_EQ(merger.merge(*queue, sources, 2, false), 400);
    std::uint32_t absolute = 3990;  // the 400 taken held ticks 0 .. 3990
    for (const MidiMessageStruct& m : drain(*queue)) {
        absolute += static_cast<std::uint32_t>(m.time);
        ASSERT_EQ(absolute % 10, 0u);
    }
    EXPECT_EQ(absolute, 9110u);  // message 911 of 1000 after 912 merged
}

// While recording the record track is left out; otherwise it plays.
TEST(PlaybackMerger, LeavesTheRecordTrackOutWhileRecording) {
    FakeTrack recordTrack({makeMessage(0, 0x90, 60, 100, 2)}, true);
    FakeTrack other({makeMessage(10, 0x91, 62, 100, 3)});
    IPlaybackSource* sources[] = {&recordTrack, &other};
    auto queue = std::make_unique<PlaybackQueue>();
    PlaybackMerger merger;
    EXPECT_EQ(merger.merge(*queue, sources, 2, true), 1);
    EXPECT_EQ(recordTrack.remaining(), 1u);
    EXPECT_EQ(merger.merge(*queue, sources, 2, false), 1);
}

// After a locate the base is the bar's start tick; a message before it is due at once
// instead of wrapping to a delta of days.
TEST(PlaybackMerger, DeltasCountFromTheLocatedBarAndNeverWrap) {
    FakeTrack track({makeMessage(7000, 0x90, 60, 100, 2), makeMessage(7680, 0x90, 62, 100, 2),
                     makeMessage(7800, 0x80, 62, 0, 2)});
    IPlaybackSource* sources[] = {&track};
    auto queue = std::make_unique<PlaybackQueue>();
    PlaybackMerger merger;
    merger.setTimeBase(7680);
    merger.merge(*queue, sources, 1, false);
    const auto out = drain(*queue);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].time, 0);
    EXPECT_EQ(out[1].time, 0);
    EXPECT_EQ(out[2].time, 120);
}
