#include "platform/rtmidi/RtMidiJackCycleClock.hpp"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t rate = 48000;
constexpr std::uint32_t period = 480;               // 10 ms at 48 kHz
constexpr std::int64_t periodNs = 10'000'000;
constexpr std::int64_t originNs = 5'000'000'000;

}  // namespace

// Late wake-ups do not move the cycle's start: the estimate keeps to the earliest one the
// frame count allows, so a time maps to the frame it belongs to.
TEST(RtMidiJackCycleClock, LateWakeUpsKeepTheEarliestStart)
{
    RtMidiJackCycleClock clock;
    const std::int64_t lateness[] = {0, 300'000, 40'000, 2'000'000, 0, 1'000'000, 10'000};
    for (int cycle = 0; cycle < 7; ++cycle) {
        clock.startCycle(originNs + cycle * periodNs + lateness[cycle], period, rate);
        const std::int64_t start = originNs + cycle * periodNs;
        EXPECT_LE(clock.cycleStartNs() - start, 7 * 1000) << "cycle " << cycle;
        EXPECT_EQ(clock.frameOf(clock.cycleStartNs() + 5'000'000), 240);
    }
}

// frameOf: a time before the cycle is a negative frame, one after it lies beyond the
// cycle's frames, a time a hair before a frame belongs to the frame before.
TEST(RtMidiJackCycleClock, FrameOfMapsTimesAroundTheCycle)
{
    RtMidiJackCycleClock clock;
    clock.startCycle(originNs, period, rate);
    const struct {
        std::int64_t offsetNs;
        std::int64_t frame;
    } cases[] = {
        {0, 0}, {20'834, 1}, {20'832, 0}, {-1, -1}, {-20'834, -2}, {periodNs, 480}, {-periodNs, -480},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clock.frameOf(originNs + c.offsetNs), c.frame) << c.offsetNs;
}

// After an xrun's gap (cycles that never came) the estimate follows the new start from
// the second late cycle on; one late wake-up alone does not move it. A new rate starts it
// afresh at once.
TEST(RtMidiJackCycleClock, GapsAndNewRatesStartAfresh)
{
    RtMidiJackCycleClock clock;
    clock.startCycle(originNs, period, rate);
    clock.startCycle(originNs + periodNs + 6'000'000, period, rate);  // one late wake-up
    EXPECT_EQ(clock.cycleStartNs(), originNs + periodNs);
    clock.startCycle(originNs + 2 * periodNs, period, rate);
    const std::int64_t afterGap = originNs + 6 * periodNs;  // three cycles lost
    clock.startCycle(afterGap, period, rate);
    EXPECT_EQ(clock.cycleStartNs(), originNs + 3 * periodNs);
    clock.startCycle(afterGap + periodNs, period, rate);
    EXPECT_EQ(clock.cycleStartNs(), afterGap + periodNs);
    clock.startCycle(afterGap + 2 * periodNs + 100'000, period, rate);
    EXPECT_EQ(clock.cycleStartNs(), afterGap + 2 * periodNs);

    const std::int64_t rateChange = afterGap + 30 * periodNs;
    clock.startCycle(rateChange, 441, 44100);
    EXPECT_EQ(clock.cycleStartNs(), rateChange);
    EXPECT_EQ(clock.frameOf(rateChange + 10'000'000), 441);
}

// A server whose clock runs 0.5 % slow against the steady clock: the estimate stays
// within a window's worth of that drift, far below a cycle.
TEST(RtMidiJackCycleClock, FollowsASlowServerClock)
{
    RtMidiJackCycleClock clock;
    const std::int64_t slowPeriodNs = periodNs + periodNs / 200;
    for (std::int64_t cycle = 0; cycle < 1000; ++cycle) {
        const std::int64_t start = originNs + cycle * slowPeriodNs;
        clock.startCycle(start + (cycle % 3) * 200'000, period, rate);
        ASSERT_LE(start - clock.cycleStartNs(), static_cast<std::int64_t>(RtMidiJackCycleClock::window) * periodNs / 200)
            << "cycle " << cycle;
        ASSERT_GE(start - clock.cycleStartNs(), 0) << "cycle " << cycle;
    }
}
