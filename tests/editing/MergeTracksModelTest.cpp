/*
 * Checks merging two tracks of a sequence into a third, empty one. Each test gets five empty
 * tracks, fills some with delta-timed events and calls mergeProcedure, which returns 1 when it
 * merged and 0 with a text when it refused. timedBytes turns a track into absolute ticks and
 * bytes, so that the result and the untouched sources can be compared whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/MergeTracksModel.hpp"
#include "sequence/IMidiTrack.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

class MergeTracksModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sequence globals are shared by the whole program, so they are reset before and after
        // each test.
        resetSequenceGlobals();
        for (int n = 1; n <= 5; ++n) {
            owned.push_back(std::make_unique<IMidiTrack>(n, nullptr, nullptr));
            sequence.addAsLast(owned.back().get());
        }
    }
    void TearDown() override { resetSequenceGlobals(); }
    // Counts from 0, as the merge calls here do: number(1) is the second track, the one built with
    // 2.
    IMidiTrack& number(int n) { return *owned[std::size_t(n)]; }

    std::vector<std::unique_ptr<IMidiTrack>> owned;
    ISequence<IMidiTrack*> sequence;
};

std::vector<std::vector<int>> timedBytes(const ITrack& track) {
    std::vector<std::vector<int>> out;
    int time = 0;
    for (const CEvent& event : track.events()) {
        // Events hold the distance from the one before, so the running sum is the absolute tick.
        // This holds only for a track in delta form.
        time += event.time();
        std::vector<int> bytes = eventBytes(event);
        bytes.insert(bytes.begin(), time);
        out.push_back(bytes);
    }
    return out;
}

}  // namespace

// The refusals come in order and change nothing.
TEST_F(MergeTracksModelTest, RefusalsInOrder) {
    number(3).appendEvent(noteOn(0));
    struct Case {
        int a, b, t;
        const char* text;
    } cases[] = {{1, 1, 2, mergetracks::kSameSources},
                 {1, 2, 2, mergetracks::kTargetIsSource},
                 {1, 2, 1, mergetracks::kTargetIsSource},
                 {1, 2, 3, mergetracks::kTargetNotEmpty}};
    for (const Case& c : cases) {
        // A new string for each case, so a text left by the case before cannot pass for this one's
        // refusal.
        IString refusal;
        EXPECT_EQ(mergetracks::mergeProcedure(sequence, c.a, c.b, c.t, refusal), 0);
        EXPECT_EQ(refusal, IString(c.text));
    }
    EXPECT_EQ(number(3).numberOfEvents(), 1u);
    // Five tracks counted from 0 make 4 the highest.
    EXPECT_EQ(mergetracks::highestTrackNumber(sequence), 4);
}

// At one tick each source keeps its order (bank select before program, note-off before
// note-on) and B's events stand before A's; the sources stay as they were.
TEST_F(MergeTracksModelTest, SameTickEventsKeepTheirOrder) {
    IMidiTrack& a = number(1);
    a.appendEvent(makeEvent(0, kKindChannel, {0xB0, 0x00, 0x01}));
    a.appendEvent(makeEvent(0, kKindChannel, {0xC0, 0x05}));
    // This note-off and the note-on after it share tick 480 and key 0x3C. In the other order the
    // off would end the note just started.
    a.appendEvent(makeEvent(480, kKindChannel, {0x80, 0x3C, 0x00}));
    a.appendEvent(makeEvent(0, kKindChannel, {0x90, 0x3C, 0x40}));
    IMidiTrack& b = number(2);
    b.appendEvent(makeEvent(0, kKindChannel, {0xB1, 0x00, 0x02}));
    b.appendEvent(makeEvent(0, kKindChannel, {0xC1, 0x06}));
    b.appendEvent(makeEvent(480, kKindChannel, {0x91, 0x40, 0x40}));
    // Taken before the merge, to show afterwards that both sources kept their times and bytes.
    const auto aBefore = timedBytes(a), bBefore = timedBytes(b);
    IString refusal;
    ASSERT_EQ(mergetracks::mergeProcedure(sequence, 1, 2, 4, refusal), 1);
    // Tick 0 takes B's two events, then A's two; tick 480 takes B's note-on, then A's off and on.
    // A bank select counts for the program change that follows it, so each pair must stay in
    // order.
    EXPECT_EQ(timedBytes(number(4)), (std::vector<std::vector<int>>{{0, 0xB1, 0x00, 0x02},
                                                                    {0, 0xC1, 0x06},
                                                                    {0, 0xB0, 0x00, 0x01},
                                                                    {0, 0xC0, 0x05},
                                                                    {480, 0x91, 0x40, 0x40},
                                                                    {480, 0x80, 0x3C, 0x00},
                                                                    {480, 0x90, 0x3C, 0x40}}));
    EXPECT_FALSE(number(4).isAbsolute());
    // Four events from A and three from B also make up the target's playback list.
    EXPECT_EQ(number(4).playbackList().numberOfElements(), 7u);
    EXPECT_EQ(timedBytes(a), aBefore);
    EXPECT_EQ(timedBytes(b), bBefore);
}
