#include "engine/core/SongPosition.hpp"

#include <gtest/gtest.h>

// The position of a tick follows the meter: beats are division x 4 / denominator ticks.
TEST(SongPosition, PositionFollowsTheMeter) {
    struct Case {
        int numerator;
        int denominator;
        std::uint64_t tick;
        const char* text;
    };
    const Case cases[] = {
        {4, 4, 0, "001:01:000"},    {4, 4, 480, "001:02:000"},  {4, 4, 1919, "001:04:479"},
        {4, 4, 1920, "002:01:000"}, {3, 8, 240, "001:02:000"},  {3, 8, 720, "002:01:000"},
        {6, 8, 1439, "001:06:239"}, {2, 2, 960, "001:02:000"},  {2, 2, 1920, "002:01:000"},
        {3, 32, 60, "001:02:000"},  {3, 32, 180, "002:01:000"}, {7, 16, 840, "002:01:000"},
    };
    for (const Case& c : cases) {
        SongPosition position(480);
        position.reset(480, c.numerator, c.denominator);
        EXPECT_EQ(positionText(position.at(c.tick)), c.text) << c.numerator << "/" << c.denominator;
    }
}

// Sixteenths, beats and bar lines of one bar, counted from before the start, in each meter.
TEST(SongPosition, OneBarCrossesItsGridsInEveryMeter) {
    struct Case {
        int numerator;
        int denominator;
        int sixteenths;
        int beats;
    };
    const Case cases[] = {
        {4, 4, 16, 4}, {3, 8, 6, 3}, {6, 8, 12, 6}, {2, 2, 16, 2}, {3, 32, 2, 3}, {5, 4, 20, 5},
    };
    for (const Case& c : cases) {
        SongPosition position(480);
        position.reset(480, c.numerator, c.denominator);
        const std::uint64_t bar = position.barTicks(0);
        const CrossingStruct crossing = position.crossed(-1, bar - 1);
        EXPECT_EQ(crossing.sixteenths, c.sixteenths) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(crossing.beats, c.beats) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(crossing.bars, 1);
        // Cut into steps of 5 ticks the counts are the same: nothing is lost or doubled.
        CrossingStruct sum;
        std::int64_t from = -1;
        for (std::uint64_t to = 0; to < 3 * bar; to += 5) {
            const CrossingStruct part = position.crossed(from, to);
            sum.sixteenths += part.sixteenths;
            sum.beats += part.beats;
            sum.bars += part.bars;
            from = static_cast<std::int64_t>(to);
        }
        const std::int64_t last = from;
        const CrossingStruct whole = position.crossed(-1, static_cast<std::uint64_t>(last));
        EXPECT_EQ(sum.sixteenths, whole.sixteenths);
        EXPECT_EQ(sum.beats, whole.beats);
        EXPECT_EQ(sum.bars, whole.bars);
    }
}

// A time signature met inside a bar governs the next bar; met on a bar line, that bar.
TEST(SongPosition, MeterChangeTakesEffectOnABarLine) {
    SongPosition position(480);
    ASSERT_TRUE(position.setMeter(100, 3, 4));  // inside bar 1 of 4/4
    EXPECT_EQ(positionText(position.at(1919)), "001:04:479");
    EXPECT_EQ(positionText(position.at(1920)), "002:01:000");
    EXPECT_EQ(positionText(position.at(1920 + 1440)), "003:01:000");
    EXPECT_EQ(position.crossed(1919, 1920 + 1440).bars, 2);

    SongPosition onLine(480);
    ASSERT_TRUE(onLine.setMeter(1920, 6, 8));
    EXPECT_EQ(positionText(onLine.at(1920 + 240)), "002:02:000");
    EXPECT_FALSE(onLine.setMeter(4000, 3, 5));  // no power of two
    EXPECT_EQ(onLine.denominator(4000), 8);
}

// After a locate the bars count from the located bar.
TEST(SongPosition, LocateCountsFromTheTargetBar) {
    SongPosition position(480);
    position.locate(5, 7680, 4, 4);
    EXPECT_EQ(positionText(position.at(7680 + 600)), "005:02:120");
    EXPECT_EQ(position.crossed(-1, 7680).bars, 1);
}
