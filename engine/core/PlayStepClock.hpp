#pragma once
// Real time to song ticks. The tempo stays in microseconds per quarter note; each step
// turns the milliseconds that really passed into ticks and carries the fraction of a tick
// to the next step, so the song position is exact over any length of time. All products
// are 64-bit. Owned by the timer thread; the transport sets it only while the threads are
// parked.

#include <cstdint>

class PlayStepClock {
  public:
    explicit PlayStepClock(int division = 480, int tempo = 500000);

    // Settings. Values the clock cannot use (0, negative, a tempo beyond 24 bits) are
    // refused with false and change nothing.
    bool setDivision(int division);
    // The fraction of a tick carried so far is kept across the change.
    bool setTempo(int microsecondsPerQuarter);
    int division() const { return m_division; }
    int tempo() const { return m_tempo; }

    // division x interval x 256000: the tick numerator of one step of the given interval.
    static std::uint64_t tickNumerator(int division, int intervalMs);

    // A tempo event at `tick` that this step already reached: the time beyond it is
    // counted again at the new tempo, so a tempo change takes effect on its own tick and
    // not at the end of the step, also when the step ended a fraction of a tick past it. A
    // tick after the song tick is a plain setTempo.
    bool retempoAt(std::uint64_t tick, int microsecondsPerQuarter);

    // One step: the ticks in elapsedMs (negative counts as 0), added to the song tick.
    std::uint64_t advance(std::int64_t elapsedMs);
    // The ticks that elapsedMs more would give, without moving.
    std::uint64_t ticksAfter(std::int64_t elapsedMs) const;

    std::uint64_t songTick() const { return m_songTick; }
    // The carried fraction: remainder / tempo of a tick, in division x microseconds.
    std::uint64_t remainder() const { return m_remainder; }
    // Moves to a tick with nothing carried (rewind, locate).
    void locate(std::uint64_t tick);

  private:
    int m_division;
    int m_tempo;
    std::uint64_t m_songTick = 0;
    std::uint64_t m_remainder = 0;
};
