#include "engine/core/CountOff.hpp"

#include <gtest/gtest.h>

#include <vector>

// Four beats at 120 bpm click at once and every 500 ms; the music starts at 2.0 s.
TEST(CountOff, ClicksOneBeatApartFromTheStartThenTheMusic) {
    CountOff countOff;
    countOff.start(10000, 4, 500000);
    std::vector<std::int64_t> clicks;
    std::int64_t musicAt = -1;
    for (std::int64_t now = 10000; now < 13000; now += 5) {
        for (int i = countOff.clicksDue(now); i > 0; --i) clicks.push_back(now);
        if (musicAt < 0 && countOff.isOver(now)) musicAt = now;
    }
    EXPECT_EQ(clicks, (std::vector<std::int64_t>{10000, 10500, 11000, 11500}));
    EXPECT_EQ(musicAt, 12000);
}

// Click times come from the start: an uneven beat (89 bpm) never drifts.
TEST(CountOff, ClickTimesDoNotAccumulateRounding) {
    CountOff countOff;
    countOff.start(0, 64, 674157);
    EXPECT_EQ(countOff.clickMs(63), 63 * 674157 / 1000);
    EXPECT_EQ(countOff.musicStartMs(), 64 * 674157 / 1000);
}

// No count-off: the music starts at once and nothing clicks before it.
TEST(CountOff, ZeroBeatsStartsAtOnce) {
    CountOff countOff;
    countOff.start(500, 0, 500000);
    EXPECT_TRUE(countOff.isOver(500));
    EXPECT_EQ(countOff.clicksDue(5000), 0);
}
