#pragma once
// The timer thread's schedule: steps fall on a fixed grid of absolute times on the
// monotonic clock, so the overshoot of one sleep never delays the steps after it. A late
// step runs at once (its ticks come from the time that really passed, so the music
// catches up); grid points already missed are skipped rather than run back to back.

#include <cstdint>

class StepDeadline {
  public:
    // Sets the grid: the first step is due at nowMs.
    void start(std::int64_t nowMs, int intervalMs);
    // A new interval takes effect from the next deadline on.
    void setInterval(int intervalMs);
    int interval() const { return m_interval; }

    std::int64_t deadline() const { return m_deadline; }
    // Call after a step that ran at nowMs: the deadline of the next step.
    std::int64_t next(std::int64_t nowMs);

  private:
    std::int64_t m_deadline = 0;
    int m_interval = 5;
};
