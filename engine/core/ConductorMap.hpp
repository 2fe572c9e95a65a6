#pragma once
// Tempo and time of the conductor track at a tick, walked from its events (delta or
// absolute times alike). GUI thread, while the engine's threads are parked.

#include <cstdint>

class ITrack;

class ConductorMap {
  public:
    explicit ConductorMap(const ITrack* conductor, int division);

    // Microseconds per quarter note in force at tick (an event on the tick counts):
    // 500000 before the first tempo event; withoutEvents when the track has none (the
    // tempo the user set stays then).
    int tempoAt(std::uint64_t tick, int withoutEvents = 500000) const;
    // Milliseconds from tick 0 to tick through every tempo change, truncated once.
    std::uint64_t msAt(std::uint64_t tick) const;

  private:
    const ITrack* m_conductor;
    int m_division;
};
