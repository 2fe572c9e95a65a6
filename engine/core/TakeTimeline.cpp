/*
 * Maps time stamps to song ticks through a table of tempo segments, each holding the millisecond,
 * tick and fraction at which its tempo began. start fills the first slot and has to come first,
 * tempoChanged adds to the table, and deltaFor measures a stamp's tick against the furthest one so
 * far.
 */
#include "engine/core/TakeTimeline.hpp"

void TakeTimeline::start(std::uint32_t recordStartMs, std::uint64_t startTick, int division,
                         int tempo) {
    m_startMs = recordStartMs;
    m_division = division > 0 ? division : 480;
    m_segments[0] = Segment{0, startTick, 0, tempo > 0 ? tempo : 500000};
    m_count = 1;
    m_lastTick = startTick;
}

void TakeTimeline::tempoChanged(std::uint32_t atMs, std::uint64_t tick, std::uint64_t remainder,
                                int tempo) {
    if (m_count == 0 || tempo <= 0) return;
    // Reading the unsigned difference as signed gives the right distance across a wrap of the
    // millisecond counter.
    const std::int64_t fromMs = static_cast<std::int32_t>(atMs - m_startMs);
    Segment segment{fromMs, tick, remainder, tempo};
    // A change within the same millisecond replaces the one before; a full table keeps
    // the last slot up to date, so only changes in the middle lose precision.
    if (m_segments[m_count - 1].fromMs >= fromMs || m_count == kSegments)
        m_segments[m_count - 1] = segment;
    else
        m_segments[m_count++] = segment;
}

std::uint64_t TakeTimeline::tickAt(std::uint32_t ms) const {
    if (m_count == 0) return 0;
    std::int64_t since = static_cast<std::int32_t>(ms - m_startMs);
    if (since < 0) since = 0;
    int index = m_count - 1;
    while (index > 0 && m_segments[index].fromMs > since) --index;
    const Segment& segment = m_segments[index];
    const std::uint64_t into = static_cast<std::uint64_t>(since - segment.fromMs);
    // At division 480 and tempo 500000, 250 ms give 250 * 480 * 1000 / 500000 = 240 ticks.
    const std::uint64_t numerator =
        into * static_cast<std::uint64_t>(m_division) * 1000u + segment.remainder;
    return segment.tick + numerator / static_cast<std::uint64_t>(segment.tempo);
}

std::uint32_t TakeTimeline::deltaFor(std::uint32_t ms) {
    const std::uint64_t tick = tickAt(ms);
    // m_lastTick stays put here, so the next delta still counts from the furthest tick.
    if (tick <= m_lastTick) return 0;
    const std::uint64_t delta = tick - m_lastTick;
    m_lastTick = tick;
    return delta > 0x0FFFFFFFu ? 0x0FFFFFFFu : static_cast<std::uint32_t>(delta);
}
