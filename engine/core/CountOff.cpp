/*
 * Tracks a count-off by comparing the time of the next unreported click with the clock.
 */
#include "engine/core/CountOff.hpp"

void CountOff::start(std::int64_t startMs, int beats, std::int64_t beatMicroseconds) {
    m_startMs = startMs;
    m_beats = beats > 0 ? beats : 0;
    m_beatUs = beatMicroseconds > 0 ? beatMicroseconds : 1;
    m_clicked = 0;
}

std::int64_t CountOff::clickMs(int index) const {
    return m_startMs + static_cast<std::int64_t>(index) * m_beatUs / 1000;
}

int CountOff::clicksDue(std::int64_t nowMs) {
    int due = 0;
    // A late call reports all missed clicks together: with 500 ms beats, a first call 1000 ms
    // after the start returns up to 3.
    while (m_clicked < m_beats && clickMs(m_clicked) <= nowMs) {
        ++m_clicked;
        ++due;
    }
    return due;
}
