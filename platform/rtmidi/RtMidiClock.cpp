/*
 * Keeps the whole clock state in one atomic word, so a reader gets the running flag and its number
 * together from a single load. Starting and stopping convert that number between an origin and a
 * held value, under a mutex because each reads the word before replacing it.
 */
#include "platform/rtmidi/RtMidiClock.hpp"

namespace {
// Elapsed time is counted from well before construction so that an origin stays
// positive however long the clock ran before a restart.
constexpr std::chrono::milliseconds epochLead{std::int64_t{1} << 34};
}  // namespace

RtMidiClock::RtMidiClock() : m_epoch(SteadyClock::now() - epochLead) {}

std::int64_t RtMidiClock::elapsedMs(SteadyClock::time_point now) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - m_epoch).count();
}

std::int64_t RtMidiClock::elapsedNs(SteadyClock::time_point now) const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_epoch).count();
}

std::int64_t RtMidiClock::valueNs() const {
    const std::int64_t state = m_state.load(std::memory_order_acquire);
    if ((state & 1) == 0) return (state >> 1) * 1'000'000;
    // The origin is in whole milliseconds and is scaled up before subtracting, so the fraction
    // comes from the elapsed time alone.
    return elapsedNs(SteadyClock::now()) - (state >> 1) * 1'000'000;
}

bool RtMidiClock::instantOfNs(std::int64_t valueNs, SteadyClock::time_point& instant) const {
    const std::int64_t state = m_state.load(std::memory_order_acquire);
    if ((state & 1) == 0) return false;
    instant = m_epoch + std::chrono::milliseconds(state >> 1) + std::chrono::nanoseconds(valueNs);
    return true;
}

bool RtMidiClock::valueNsAt(SteadyClock::time_point instant, std::int64_t& valueNs) const {
    const std::int64_t state = m_state.load(std::memory_order_acquire);
    if ((state & 1) == 0) return false;
    valueNs = elapsedNs(instant) - (state >> 1) * 1'000'000;
    return true;
}

std::int64_t RtMidiClock::value() const {
    const std::int64_t state = m_state.load(std::memory_order_acquire);
    if ((state & 1) == 0) return state >> 1;
    return elapsedMs(SteadyClock::now()) - (state >> 1);
}

std::int64_t RtMidiClock::widen(std::uint32_t ms) const {
    const std::int64_t now = value();
    // The unsigned difference wraps and is reread as signed. With now = 4294967300 (low 32 bits 4)
    // and ms = 4294967290, it is -10, giving 4294967290.
    const auto delta = static_cast<std::int32_t>(ms - static_cast<std::uint32_t>(now));
    return now + delta;
}

bool RtMidiClock::instantOf(std::int64_t value, SteadyClock::time_point& instant) const {
    const std::int64_t state = m_state.load(std::memory_order_acquire);
    if ((state & 1) == 0) return false;
    instant = m_epoch + std::chrono::milliseconds((state >> 1) + value);
    return true;
}

void RtMidiClock::start() {
    std::lock_guard lock(m_writeMutex);
    const std::int64_t state = m_state.load(std::memory_order_relaxed);
    if (state & 1) return;
    // Backdates the origin so that counting resumes from the held value: stopped at 250 with 10000
    // elapsed, the origin is 9750 and the word 19501; at 10100 elapsed the clock shows 350.
    const std::int64_t origin = elapsedMs(SteadyClock::now()) - (state >> 1);
    m_state.store(origin * 2 + 1, std::memory_order_release);
}

void RtMidiClock::stop() {
    std::lock_guard lock(m_writeMutex);
    const std::int64_t state = m_state.load(std::memory_order_relaxed);
    if ((state & 1) == 0) return;
    // Rounded down to whole milliseconds, so a stop drops the fraction that valueNs() was showing.
    const std::int64_t now = elapsedMs(SteadyClock::now()) - (state >> 1);
    m_state.store(now * 2, std::memory_order_release);
}

void RtMidiClock::reset() {
    std::lock_guard lock(m_writeMutex);
    m_state.store(0, std::memory_order_release);
}

RtMidiClock& rtmidiClock() {
    static RtMidiClock clock;
    return clock;
}
