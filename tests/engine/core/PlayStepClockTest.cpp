#include "engine/core/PlayStepClock.hpp"

#include <gtest/gtest.h>

#include <vector>

// At 480 ticks per quarter, 120 bpm and 5 ms a step gives 4 or 5 ticks and exactly 480
// every 100 steps, however long the music runs.
TEST(PlayStepClock, FiveMillisecondStepsGiveExactlyOneQuarterPer100Steps) {
    PlayStepClock clock(480, 500000);
    for (int round = 1; round <= 50; ++round) {
        for (int step = 0; step < 100; ++step) {
            const std::uint64_t ticks = clock.advance(5);
            ASSERT_TRUE(ticks == 4 || ticks == 5) << ticks;
        }
        ASSERT_EQ(clock.songTick(), 480u * round);
    }
}

// However the time is cut into steps, the song tick is the exact tick of the total time.
TEST(PlayStepClock, SongTickDependsOnlyOnTotalTimeNotOnStepSizes) {
    struct Case {
        int division;
        int tempo;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {480, 500000, {1, 7, 3, 13, 5, 0, 2}},
        {96, 468750, {5, 5, 5, 11, 1}},
        {960, 2000000, {17, 1, 1, 33}},    // slow tempo
        {15360, 250000, {20, 20, 3, 40}},  // division x interval far above 16777
    };
    for (const Case& c : cases) {
        PlayStepClock clock(c.division, c.tempo);
        std::int64_t total = 0;
        for (int round = 0; round < 1000; ++round)
            for (int ms : c.steps) {
                clock.advance(ms);
                total += ms;
            }
        const std::uint64_t exact = static_cast<std::uint64_t>(total) * c.division * 1000 / c.tempo;
        EXPECT_EQ(clock.songTick(), exact) << c.division << " " << c.tempo;
    }
}

// The tick numerator is 64-bit: division x interval above 16777 no longer fits 32 bits.
TEST(PlayStepClock, TickNumeratorDoesNotWrapAt32Bits) {
    EXPECT_EQ(PlayStepClock::tickNumerator(480, 5), 614400000u);
    EXPECT_EQ(PlayStepClock::tickNumerator(960, 20), 4915200000ull);
}

// The tempo stays in microseconds per quarter: 666667 is not turned into 89 bpm (674157).
TEST(PlayStepClock, TempoIsKeptInMicrosecondsExactly) {
    PlayStepClock clock;
    ASSERT_TRUE(clock.setTempo(666667));
    EXPECT_EQ(clock.tempo(), 666667);
    clock.advance(60000);
    EXPECT_EQ(clock.songTick(), 60000ull * 480 * 1000 / 666667);
}

// A tempo event that a step has passed over counts the ticks beyond it at the new tempo.
TEST(PlayStepClock, RetempoAtRecountsTicksPastTheEvent) {
    PlayStepClock clock(480, 500000);
    clock.advance(1000);  // 960 ticks, the event lay at 480
    ASSERT_EQ(clock.songTick(), 960u);
    ASSERT_TRUE(clock.retempoAt(480, 250000));
    EXPECT_EQ(clock.songTick(), 480u + 960u);  // the last 500 ms at twice the speed
    clock.advance(500);
    EXPECT_EQ(clock.songTick(), 1440u + 960u);
}

// A tempo event on the very tick the step ended on keeps the time already past that tick:
// at 120 bpm 7 ms is tick 6 and 0.75 ms, which at twice the speed is tick 7 and 0.23 ms.
TEST(PlayStepClock, TempoChangeOnTheCurrentTickKeepsTheTimePastIt) {
    PlayStepClock clock(480, 500000);
    clock.advance(7);
    ASSERT_EQ(clock.songTick(), 6u);
    ASSERT_EQ(clock.remainder(), 360000u);  // 750 us x 480
    ASSERT_TRUE(clock.retempoAt(6, 250000));
    EXPECT_EQ(clock.songTick(), 7u);
    EXPECT_EQ(clock.remainder(), 110000u);
}

// Values the clock cannot use are refused and change nothing.
TEST(PlayStepClock, InvalidSettingsAreRefused) {
    PlayStepClock clock(480, 500000);
    EXPECT_FALSE(clock.setTempo(0));
    EXPECT_FALSE(clock.setTempo(0x1000000));
    EXPECT_FALSE(clock.setDivision(0));
    EXPECT_FALSE(clock.setDivision(-480));
    EXPECT_EQ(clock.tempo(), 500000);
    EXPECT_EQ(clock.division(), 480);
    EXPECT_EQ(clock.advance(-5), 0u);
}
