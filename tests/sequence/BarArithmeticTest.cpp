#include "sequence/BarArithmetic.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {
ILinkedSequence<MeterMapEntry> mapOf(std::initializer_list<MeterMapEntry> entries) {
    ILinkedSequence<MeterMapEntry> map;
    for (const MeterMapEntry& entry : entries) map.addAsLast(entry);
    return map;
}
}  // namespace

// A bar lasts numerator x (4 / denominator) x 60000 / bpm milliseconds.
TEST(BarArithmetic, BarDuration) {
    EXPECT_DOUBLE_EQ(barDurationMs(120, 3, 4), 1500.0);
    EXPECT_DOUBLE_EQ(barDurationMs(120, 6, 8), 1500.0);
    EXPECT_DOUBLE_EQ(barDurationMs(60, 4, 4), 4000.0);
    EXPECT_DOUBLE_EQ(barDurationMs(0, 4, 4), 0.0);
    EXPECT_DOUBLE_EQ(barDurationMs(120, 4, 0), 0.0);
}

// powerOfTwo turns an exponent into its power; exponents that do not fit give 0.
TEST(BarArithmetic, PowerOfTwo) {
    const struct {
        int exponent, value;
    } cases[] = {{0, 1}, {2, 4}, {3, 8}, {30, 1 << 30}, {31, 0}, {-1, 0}, {255, 0}};
    for (const auto& c : cases) {
        int value = c.exponent;
        powerOfTwo(value);
        EXPECT_EQ(value, c.value) << c.exponent;
    }
}

// No meter gives a bar of 0 ticks, so no bar walk can stall.
TEST(BarArithmetic, BarsAreNeverEmpty) {
    EXPECT_EQ(barTicks(1, 1, 64), 1u);
    EXPECT_EQ(barTicks(480, 0, 4), 1u);
    EXPECT_EQ(barTicks(0, 4, 4), 1u);
    EXPECT_EQ(barTicks(480, 4, 0), 1u);
}

// Bar starts and the bar of a tick agree with a bar-by-bar walk of the map.
TEST(BarArithmetic, StartsAndPositionsMatchBarWalk) {
    const auto map = mapOf({{4, 4, 1}, {3, 4, 3}, {5, 8, 3}, {7, 8, 6}, {2, 4, 10}});
    std::uint64_t start = 0;
    for (int bar = 1; bar <= 20; ++bar) {
        EXPECT_EQ(barStartTick(map, bar, 480), start) << bar;
        const unsigned length = barMeter(map, bar, 480).ticks;
        for (std::uint64_t offset :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{length - 1}}) {
            const BarPositionStruct position = barAtTick(map, start + offset, 480);
            EXPECT_EQ(position.bar, bar);
            EXPECT_EQ(position.ticks, offset);
        }
        start += length;
    }
}

// Two entries in one bar: the bar takes the first, the bars after it the last; the bar
// before them is 4/4.
TEST(BarArithmetic, TwoEntriesInOneBar) {
    const auto map = mapOf({{3, 4, 2}, {5, 4, 2}});
    EXPECT_EQ(barMeter(map, 2, 480).numerator, 3);
    EXPECT_EQ(barMeter(map, 3, 480).numerator, 5);
    EXPECT_EQ(barMeter(map, 1, 480).numerator, 4);
    EXPECT_EQ(barStartTick(map, 4, 480), 1920u + 1440u + 2400u);
    EXPECT_EQ(barAtTick(map, 1920, 480).bar, 2);
}

// The walker gives the same bars as the one-off lookup for rising ticks.
TEST(BarArithmetic, WalkerMatchesLookup) {
    const auto map = mapOf({{3, 4, 2}, {6, 8, 4}});
    BarWalker walker(map, 96);
    for (std::uint64_t tick = 0; tick < 5000; tick += 37)
        EXPECT_EQ(walker.barAt(tick), barAtTick(map, tick, 96).bar) << tick;
}

// Only numerators 1-255 and denominators 1-64 that are powers of two are meters.
TEST(BarArithmetic, ValidMeters) {
    EXPECT_TRUE(isValidMeter(4, 4));
    EXPECT_TRUE(isValidMeter(1, 1));
    EXPECT_TRUE(isValidMeter(255, 64));
    EXPECT_FALSE(isValidMeter(0, 4));
    EXPECT_FALSE(isValidMeter(4, 6));
    EXPECT_FALSE(isValidMeter(4, 128));
    EXPECT_EQ(denominatorFromExponent(3), 8);
    EXPECT_EQ(denominatorFromExponent(7), 0);
}
