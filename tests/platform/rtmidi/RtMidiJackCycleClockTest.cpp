#include "platform/rtmidi/RtMidiJackCycleClock.hpp"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t rate = 48000;
constexpr std::uint32_t period = 480;  // 10 ms at 48 kHz
constexpr std::int64_t periodNs = 10'000'000;
constexpr std::int64_t originNs = 5'000'000'000;

}  // namespace

// Late wake-ups do not move the cycle's start: the estimate keeps to the earliest one the
// frame count allows, so a time maps to the frame it belongs to.
TEST(RtMidiJackCycleClock, LateWakeUpsKeepTheEarliestStart) {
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
TEST(RtMidiJackCycleClock, FrameOfMapsTimesAroundTheCycle) {
    RtMidiJackCycleClock clock;
    clock.startCycle(originNs, period, rate);
    const struct {
        std::int64_t offsetNs;
        std::int64_t frame;
    } cases[] = {
        {0, 0},        {20'834, 1},     {20'832, 0},       {-1, -1},
        {-20'834, -2}, {periodNs, 480}, {-periodNs, -480},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clock.frameOf(originNs + c.offsetNs), c.frame) << c.offsetNs;
}

// nearestFrameOf: a time goes to the frame nearest to it, the first half of a frame to
// that frame and the second half to the next.
TEST(RtMidiJackCycleClock, NearestFrameRoundsToTheCloserFrame) {
    RtMidiJackCycleClock clock;
    clock.startCycle(originNs, period, rate);
    const struct {
        std::int64_t offsetNs;
        std::int64_t frame;
    } cases[] = {
        {0, 0}, {10'000, 0}, {10'500, 1}, {31'000, 1}, {31'500, 2}, {-10'000, 0}, {-10'500, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clock.nearestFrameOf(originNs + c.offsetNs), c.frame) << c.offsetNs;
}

// After an xrun's gap (cycles that never came) the estimate follows the new start from
// the second late cycle on; one late wake-up alone does not move it. A new rate starts it
// afresh at once.
TEST(RtMidiJackCycleClock, GapsAndNewRatesStartAfresh) {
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
TEST(RtMidiJackCycleClock, FollowsASlowServerClock) {
    RtMidiJackCycleClock clock;
    const std::int64_t slowPeriodNs = periodNs + periodNs / 200;
    for (std::int64_t cycle = 0; cycle < 1000; ++cycle) {
        const std::int64_t start = originNs + cycle * slowPeriodNs;
        clock.startCycle(start + (cycle % 3) * 200'000, period, rate);
        ASSERT_LE(start - clock.cycleStartNs(),
                  static_cast<std::int64_t>(RtMidiJackCycleClock::window) * periodNs / 200)
            << "cycle " << cycle;
        ASSERT_GE(start - clock.cycleStartNs(), 0) << "cycle " << cycle;
    }
}

// With JACK's own cycle times, frame 0 is where JACK says the cycle began, carried onto
// the steady clock by the pair of readings taken with them, however late the wake-up;
// the cycle's frames spread over JACK's length of it, not the nominal rate's.
TEST(RtMidiJackCycleClock, JacksCycleTimesPlaceTheCycle) {
    constexpr std::int64_t steadyMinusJackNs = 1'234'567'891;  // the clocks' epochs differ
    const std::uint64_t startUsecs = 7'000'000;
    const std::uint64_t cycleUsecs = 10'050;  // the server's clock a little slow
    const struct {
        std::int64_t wakeLateNs;
        std::uint64_t readAfterStartUsecs;
    } cases[] = {{0, 0}, {3'000'000, 3'000}, {150'000, 9'000}, {-400'000, 1'000}};
    for (const auto& c : cases) {
        RtMidiJackCycleClock clock;
        IJackCycleTimes times;
        times.valid = true;
        times.startUsecs = startUsecs;
        times.nextUsecs = startUsecs + cycleUsecs;
        times.jackNowUsecs = startUsecs + c.readAfterStartUsecs;
        times.steadyNowNs =
            static_cast<std::int64_t>(times.jackNowUsecs) * 1000 + steadyMinusJackNs;
        const std::int64_t startNs =
            static_cast<std::int64_t>(startUsecs) * 1000 + steadyMinusJackNs;
        clock.startCycle(startNs + c.wakeLateNs, period, rate, times);
        EXPECT_EQ(clock.cycleStartNs(), startNs) << c.wakeLateNs;
        EXPECT_EQ(clock.frameOf(startNs), 0);
        EXPECT_EQ(clock.frameOf(startNs - 1), -1);
        // Half of JACK's cycle is half of the frames; at the nominal rate it would be 241.
        EXPECT_EQ(clock.frameOf(startNs + static_cast<std::int64_t>(cycleUsecs) * 500), 240);
        EXPECT_EQ(clock.frameOf(startNs + static_cast<std::int64_t>(cycleUsecs) * 1000), 480);
        EXPECT_EQ(clock.frameOf(startNs + static_cast<std::int64_t>(cycleUsecs) * 1000 - 1), 479);
    }
}

// Cycles without usable times from JACK (none given, an empty or a second-long cycle) use
// the wake-up estimate, which was kept up all along.
TEST(RtMidiJackCycleClock, WithoutJacksTimesTheWakeUpsPlaceTheCycle) {
    RtMidiJackCycleClock clock;
    IJackCycleTimes good;
    good.valid = true;
    good.startUsecs = 1'000;
    good.nextUsecs = 11'000;
    good.jackNowUsecs = 1'000;
    good.steadyNowNs = originNs + 100'000;  // JACK's start lies 100 us after the wake-ups'
    clock.startCycle(originNs, period, rate, good);
    EXPECT_EQ(clock.cycleStartNs(), originNs + 100'000);

    IJackCycleTimes none;
    IJackCycleTimes empty = good;
    empty.nextUsecs = empty.startUsecs;
    IJackCycleTimes tooLong = good;
    tooLong.nextUsecs = tooLong.startUsecs + 2'000'000;
    std::int64_t cycle = 1;
    for (const IJackCycleTimes& bad : {none, empty, tooLong}) {
        clock.startCycle(originNs + cycle * periodNs + 500'000, period, rate, bad);
        EXPECT_EQ(clock.cycleStartNs(), originNs + cycle * periodNs) << "cycle " << cycle;
        EXPECT_EQ(clock.frameOf(clock.cycleStartNs() + 5'000'000), 240);
        ++cycle;
    }
}
