#pragma once
// The clock times at which song ticks ahead of the play step fall: from where the step's
// clock stands at a clock time (a tick and a fraction of one), across the tempo changes
// met on the way. Exact: times are kept in 1/division nanoseconds, so a note a thousand
// ticks ahead is placed to the nanosecond the tempo gives, however the steps fell.

#include <cstdint>

#include "engine/core/PlayStepClock.hpp"

class DueTimeline {
  public:
    // The timeline of `clock` standing where it is at clock time clockMs.
    DueTimeline(const PlayStepClock& clock, std::int64_t clockMs);

    // A tempo change at `tick`, at or after the last one given; a tempo the clock would
    // refuse changes nothing.
    void retempo(std::uint64_t tick, int microsecondsPerQuarter);
    // The clock time (ns) of `tick`; a tick behind the clock gives a time before clockMs.
    std::int64_t dueNs(std::uint64_t tick) const;

  private:
    std::int64_t m_originNs;
    std::int64_t m_division;
    std::uint64_t m_tick;  // the last change (or the clock's tick)
    __int128 m_offset;     // its time after the origin, in 1/division ns
    std::int64_t m_tempo;  // microseconds per quarter from m_tick on
};
