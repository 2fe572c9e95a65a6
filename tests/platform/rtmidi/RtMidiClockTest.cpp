#include "platform/rtmidi/RtMidiClock.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

// A clock that was never started reads 0 and has no instant for any value.
TEST(RtMidiClock, StoppedClockStandsStill) {
    RtMidiClock clock;
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(clock.milliseconds(), 0u);
    EXPECT_FALSE(clock.isRunning());
    RtMidiClock::SteadyClock::time_point instant;
    EXPECT_FALSE(clock.instantOf(10, instant));
}

// The clock advances while started, holds its value while stopped, and goes on from
// that value (without a jump) when started again.
TEST(RtMidiClock, StopHoldsAndRestartContinues) {
    RtMidiClock clock;
    clock.start();
    std::this_thread::sleep_for(30ms);
    clock.stop();
    const std::uint32_t held = clock.milliseconds();
    EXPECT_GE(held, 25u);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(clock.milliseconds(), held);
    clock.start();
    const std::uint32_t resumed = clock.milliseconds();
    EXPECT_GE(resumed, held);
    EXPECT_LT(resumed, held + 20);
    clock.reset();
    EXPECT_EQ(clock.milliseconds(), 0u);
}

// The instant of a value is when the clock turns to it: reading at that instant shows it.
TEST(RtMidiClock, InstantOfValueMatchesReading) {
    RtMidiClock clock;
    clock.start();
    const std::int64_t target = clock.value() + 20;
    RtMidiClock::SteadyClock::time_point instant;
    ASSERT_TRUE(clock.instantOf(target, instant));
    std::this_thread::sleep_until(instant);
    EXPECT_GE(clock.value(), target);
    EXPECT_LT(clock.value(), target + 20);
}

// A 32-bit reading widens to the value nearest to now, so times just past a wrap of the
// 32-bit clock count as later, not 49 days earlier.
TEST(RtMidiClock, WidenTakesNearestValue) {
    RtMidiClock clock;
    EXPECT_EQ(clock.widen(100), 100);
    EXPECT_EQ(clock.widen(0xFFFFFFF0u), -16);
}
