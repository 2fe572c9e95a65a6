#include "engine/core/PlayStepClock.hpp"

namespace {
constexpr int kLargestTempo = 0xFFFFFF;  // three bytes of a tempo event
constexpr int kLargestDivision = 0x7FFF;
// A step longer than this (a suspended machine) is cut short; it keeps the products in
// 64 bits with room to spare.
constexpr std::int64_t kLongestStepMs = 24LL * 3600 * 1000;
}  // namespace

PlayStepClock::PlayStepClock(int division, int tempo) : m_division(480), m_tempo(500000) {
    setDivision(division);
    setTempo(tempo);
}

bool PlayStepClock::setDivision(int division) {
    if (division <= 0 || division > kLargestDivision) return false;
    m_division = division;
    m_remainder = 0;
    return true;
}

bool PlayStepClock::setTempo(int microsecondsPerQuarter) {
    if (microsecondsPerQuarter <= 0 || microsecondsPerQuarter > kLargestTempo) return false;
    // The same fraction of a tick, in units of the new tempo.
    m_remainder = m_remainder * static_cast<std::uint64_t>(microsecondsPerQuarter) /
                  static_cast<std::uint64_t>(m_tempo);
    m_tempo = microsecondsPerQuarter;
    return true;
}

bool PlayStepClock::retempoAt(std::uint64_t tick, int microsecondsPerQuarter) {
    if (tick > m_songTick) return setTempo(microsecondsPerQuarter);
    if (microsecondsPerQuarter <= 0 || microsecondsPerQuarter > kLargestTempo) return false;
    // The time past the event, in division x microseconds, spent again at the new tempo.
    const std::uint64_t past =
        (m_songTick - tick) * static_cast<std::uint64_t>(m_tempo) + m_remainder;
    const std::uint64_t tempo = static_cast<std::uint64_t>(microsecondsPerQuarter);
    m_songTick = tick + past / tempo;
    m_remainder = past % tempo;
    m_tempo = microsecondsPerQuarter;
    return true;
}

std::uint64_t PlayStepClock::tickNumerator(int division, int intervalMs) {
    if (division <= 0 || intervalMs <= 0) return 0;
    return static_cast<std::uint64_t>(division) * static_cast<std::uint64_t>(intervalMs) * 256000u;
}

std::uint64_t PlayStepClock::ticksAfter(std::int64_t elapsedMs) const {
    if (elapsedMs <= 0) return 0;
    if (elapsedMs > kLongestStepMs) elapsedMs = kLongestStepMs;
    const std::uint64_t numerator =
        static_cast<std::uint64_t>(m_division) * static_cast<std::uint64_t>(elapsedMs) * 1000u +
        m_remainder;
    return numerator / static_cast<std::uint64_t>(m_tempo);
}

std::uint64_t PlayStepClock::advance(std::int64_t elapsedMs) {
    if (elapsedMs <= 0) return 0;
    if (elapsedMs > kLongestStepMs) elapsedMs = kLongestStepMs;
    const std::uint64_t tempo = static_cast<std::uint64_t>(m_tempo);
    const std::uint64_t numerator =
        static_cast<std::uint64_t>(m_division) * static_cast<std::uint64_t>(elapsedMs) * 1000u +
        m_remainder;
    const std::uint64_t ticks = numerator / tempo;
    m_remainder = numerator % tempo;
    m_songTick += ticks;
    return ticks;
}

void PlayStepClock::locate(std::uint64_t tick) {
    m_songTick = tick;
    m_remainder = 0;
}
