#pragma once
// The subsystem's monotonic millisecond clock. It runs while the timer is started and
// holds its value while stopped. Readable from any thread without a lock; start, stop
// and reset are serialised among themselves.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

class RtMidiClock {
  public:
    using SteadyClock = std::chrono::steady_clock;

    RtMidiClock();

    // Any thread.
    std::uint32_t milliseconds() const { return static_cast<std::uint32_t>(value()); }
    std::int64_t value() const;  // the same without the 32-bit wrap
    // The same in nanoseconds, for times finer than the millisecond stamps: the
    // millisecond reading is this divided by 1,000,000, rounded down.
    std::int64_t valueNs() const;
    bool isRunning() const { return (m_state.load(std::memory_order_acquire) & 1) != 0; }

    // The 64-bit value that the 32-bit reading `ms` stands for, taken as the nearest one
    // to now (half the 32-bit range on either side).
    std::int64_t widen(std::uint32_t ms) const;
    // When the clock shows `value`, if it runs; a stopped clock gives false.
    bool instantOf(std::int64_t value, SteadyClock::time_point& instant) const;
    bool instantOfNs(std::int64_t valueNs, SteadyClock::time_point& instant) const;
    // The clock's nanoseconds at a steady instant, if it runs.
    bool valueNsAt(SteadyClock::time_point instant, std::int64_t& valueNs) const;

    void start();
    void stop();
    void reset();  // stopped at 0

  private:
    std::int64_t elapsedMs(SteadyClock::time_point now) const;
    std::int64_t elapsedNs(SteadyClock::time_point now) const;

    SteadyClock::time_point m_epoch;
    // Bit 0 set: running, the rest (shifted) the origin, value = elapsed - origin.
    // Bit 0 clear: stopped, the rest the value. Written under m_writeMutex, read anywhere.
    std::atomic<std::int64_t> m_state{0};
    std::mutex m_writeMutex;
};

// The process-wide clock: it outlives every subsystem, so its address stays valid.
RtMidiClock& rtmidiClock();
