/*
 * Turns song ticks into clock nanoseconds from one anchor: a tick, its offset and the tempo from
 * there on. Each tempo change moves the anchor, so changes must be given in order before asking
 * for ticks beyond them.
 */
#include "engine/core/DueTimeline.hpp"

#include <limits>

namespace {
constexpr int kLargestTempo = 0xFFFFFF;
}

DueTimeline::DueTimeline(const PlayStepClock& clock, std::int64_t clockMs)
    : m_originNs(clockMs * 1'000'000),
      m_division(clock.division()),
      m_tick(clock.songTick()),
      // The carried fraction is division x microseconds past the clock's tick.
      m_offset(-static_cast<__int128>(clock.remainder()) * 1000),
      m_tempo(clock.tempo()) {}

void DueTimeline::retempo(std::uint64_t tick, int microsecondsPerQuarter) {
    if (microsecondsPerQuarter <= 0 || microsecondsPerQuarter > kLargestTempo) return;
    // The stretch up to the change is added at the old tempo, so this must come before m_tempo is
    // replaced.
    m_offset += (static_cast<__int128>(tick) - static_cast<__int128>(m_tick)) * m_tempo * 1000;
    m_tick = tick;
    m_tempo = microsecondsPerQuarter;
}

std::int64_t DueTimeline::dueNs(std::uint64_t tick) const {
    const __int128 offset =
        m_offset + (static_cast<__int128>(tick) - static_cast<__int128>(m_tick)) * m_tempo * 1000;
    // Rounded down, also before the origin.
    __int128 ns = offset / m_division;
    // Integer division cuts toward zero; a negative remainder needs one less, so -1/480 becomes
    // -1, not 0.
    if (offset % m_division < 0) --ns;
    ns += m_originNs;
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    if (ns > largest) return largest;
    if (ns < -largest) return -largest;
    return static_cast<std::int64_t>(ns);
}
