#pragma once
// The MIDI clock's nanoseconds as steady-clock nanoseconds, the time the audio library
// places its timed commands by. 0 (at once) while the clock stands still.

#include <chrono>
#include <cstdint>

#include "platform/rtmidi/RtMidiClock.hpp"

inline std::int64_t steadyNsOfClock(std::int64_t clockNs) {
    RtMidiClock::SteadyClock::time_point instant;
    if (!rtmidiClock().instantOfNs(clockNs, instant)) return 0;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count();
}
