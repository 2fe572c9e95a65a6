#include "engine/core/TakeTimeline.hpp"

#include <gtest/gtest.h>

#include "engine/core/PlayStepClock.hpp"

// Three notes 480, 240 and 240 ticks apart at 120 bpm get exactly those deltas from their
// own time stamps.
TEST(TakeTimeline, DeltasComeFromEachMessagesTimeStamp) {
    TakeTimeline timeline;
    timeline.start(20000, 0, 480, 500000);
    EXPECT_EQ(timeline.deltaFor(20500), 480u);
    EXPECT_EQ(timeline.deltaFor(20750), 240u);
    EXPECT_EQ(timeline.deltaFor(21000), 240u);
    EXPECT_EQ(timeline.deltaFor(20990), 0u);  // a stamp going back keeps the order
}

// Across tempo changes the take's ticks are the ticks the play steps reached.
TEST(TakeTimeline, FollowsThePlayStepClockThroughTempoChanges) {
    PlayStepClock clock(480, 500000);
    TakeTimeline timeline;
    const std::uint32_t start = 0xFFFFF000u;  // the 32-bit clock wraps during the take
    timeline.start(start, 0, 480, 500000);
    const int tempi[] = {400000, 666667, 250000};
    std::uint32_t now = start;
    for (int part = 0; part < 3; ++part) {
        for (int i = 0; i < 1000; ++i) {
            now += 3;
            clock.advance(3);
            ASSERT_EQ(timeline.tickAt(now), clock.songTick()) << part << " " << i;
        }
        clock.setTempo(tempi[part]);
        timeline.tempoChanged(now, clock.songTick(), clock.remainder(), clock.tempo());
    }
}

// Stamps from before the record start count as the start.
TEST(TakeTimeline, EarlyStampsCountAsTheStart) {
    TakeTimeline timeline;
    timeline.start(1000, 0, 480, 500000);
    EXPECT_EQ(timeline.tickAt(900), 0u);
}
