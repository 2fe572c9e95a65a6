/*
 * Turns song ticks into bar, beat and tick by dividing the distance from the start of a meter
 * segment by that segment's bar and beat lengths. Two segments at most are in force: the current
 * one and a pending one that starts at a later bar line. Lookups choose between them by tick and
 * change nothing; setMeter promotes a pending segment once its start is reached, so meters have to
 * arrive in ascending tick order.
 */
#include "engine/core/SongPosition.hpp"

#include <cstdio>

#include "sequence/BarArithmetic.hpp"

SongPosition::SongPosition(int division) {
    reset(division);
}

SongPosition::Segment SongPosition::makeSegment(int firstBar, std::uint64_t start, int numerator,
                                                int denominator) const {
    if (!isValidMeter(numerator, denominator)) {
        numerator = 4;
        denominator = 4;
    }
    Segment segment;
    segment.firstBar = firstBar;
    segment.start = start;
    segment.numerator = numerator;
    segment.denominator = denominator;
    // At 480 ticks per quarter, a meter of 6/8 gives 480 * 4 / 8 = 240 ticks per beat. The floor
    // of 1 below keeps the divisions by beatTicks defined when a tiny division rounds to 0.
    const unsigned beat =
        static_cast<unsigned>(m_division) * 4u / static_cast<unsigned>(denominator);
    segment.beatTicks = beat > 0 ? beat : 1;
    segment.barTicks = ::barTicks(static_cast<unsigned>(m_division), numerator, denominator);
    return segment;
}

void SongPosition::reset(int division, int numerator, int denominator) {
    m_division = division > 0 ? division : 480;
    m_sixteenth = m_division / 4 > 0 ? static_cast<unsigned>(m_division / 4) : 1u;
    locate(1, 0, numerator, denominator);
}

void SongPosition::locate(int bar, std::uint64_t barStart, int numerator, int denominator) {
    m_current = makeSegment(bar > 0 ? bar : 1, barStart, numerator, denominator);
    m_hasPending = false;
}

bool SongPosition::setMeter(std::uint64_t tick, int numerator, int denominator) {
    if (!isValidMeter(numerator, denominator)) return false;
    // A pending meter whose bar has begun becomes the base for the bar count below; one not yet
    // reached is dropped, because the new meter replaces it.
    if (m_hasPending && tick >= m_pending.start) m_current = m_pending;
    m_hasPending = false;
    const Segment& here = m_current;
    const std::uint64_t into = tick >= here.start ? tick - here.start : 0;
    // Rounds up to a bar line. In 4/4 at 480 from tick 0, a meter met at tick 2000 lies 80 ticks
    // into bar 2, so bars becomes 2 and the meter starts at tick 3840 as bar 3, held as pending
    // until then.
    std::uint64_t bars = into / here.barTicks;
    if (into % here.barTicks != 0) ++bars;
    const int bar = here.firstBar + static_cast<int>(bars);
    const std::uint64_t start = here.start + bars * here.barTicks;
    Segment next = makeSegment(bar, start, numerator, denominator);
    if (start <= tick) {
        m_current = next;
    } else {
        m_pending = next;
        m_hasPending = true;
    }
    return true;
}

const SongPosition::Segment& SongPosition::segmentAt(std::uint64_t tick) const {
    return (m_hasPending && tick >= m_pending.start) ? m_pending : m_current;
}

PositionStruct SongPosition::at(std::uint64_t tick) const {
    const Segment& segment = segmentAt(tick);
    const std::uint64_t into = tick >= segment.start ? tick - segment.start : 0;
    const std::uint64_t inBar = into % segment.barTicks;
    PositionStruct position;
    // In 4/4 at 480 from tick 0, tick 2500 is 580 ticks into its bar, which gives bar 2, beat 2,
    // tick 100.
    position.bar = segment.firstBar + static_cast<int>(into / segment.barTicks);
    position.beat = 1 + static_cast<int>(inBar / segment.beatTicks);
    position.tick = static_cast<int>(inBar % segment.beatTicks);
    return position;
}

CrossingStruct SongPosition::crossedIn(const Segment& segment, std::int64_t from, std::uint64_t to,
                                       unsigned sixteenth) {
    CrossingStruct crossing;
    const std::int64_t start = static_cast<std::int64_t>(segment.start);
    const std::int64_t end = static_cast<std::int64_t>(to);
    if (end < start) return crossing;
    // One tick before the start is early enough for upTo to give 0, so the start itself is counted
    // as a bar, a beat and a sixteenth.
    if (from < start - 1) from = start - 1;
    const std::int64_t bar = segment.barTicks;
    // The points of a grid that starts again at every bar line, at or before limit.
    auto upTo = [&](std::int64_t limit, std::int64_t step) -> std::int64_t {
        if (limit < start) return 0;
        // Rounds up because the last step of a bar may be cut short by the bar line. With bar 1920
        // and step 480, a limit 2000 ticks past the start gives 1 * 4 + 80 / 480 + 1 = 5 points:
        // 0, 480, 960, 1440 and 1920.
        const std::int64_t perBar = (bar + step - 1) / step;
        return (limit - start) / bar * perBar + (limit - start) % bar / step + 1;
    };
    auto between = [&](std::int64_t step) {
        return static_cast<int>(upTo(end, step) - upTo(from, step));
    };
    crossing.bars = between(bar);
    crossing.sixteenths = between(sixteenth);
    crossing.beats = between(segment.beatTicks);
    return crossing;
}

std::uint64_t SongPosition::nextBeat(std::uint64_t tick) const {
    const Segment& segment = segmentAt(tick);
    if (tick <= segment.start) return segment.start;
    const std::uint64_t into = tick - segment.start;
    const std::uint64_t barStart = segment.start + into / segment.barTicks * segment.barTicks;
    const std::uint64_t inBar = tick - barStart;
    std::uint64_t beat =
        barStart + (inBar + segment.beatTicks - 1) / segment.beatTicks * segment.beatTicks;
    // When the beat length does not divide the bar evenly, rounding up can pass the bar line,
    // which is itself a beat.
    if (beat > barStart + segment.barTicks) beat = barStart + segment.barTicks;
    if (m_hasPending && &segment == &m_current && beat > m_pending.start) beat = m_pending.start;
    return beat;
}

CrossingStruct SongPosition::crossed(std::int64_t from, std::uint64_t to) const {
    if (static_cast<std::int64_t>(to) <= from) return {};
    if (!m_hasPending || to < m_pending.start) return crossedIn(m_current, from, to, m_sixteenth);
    // The old meter counts up to one tick before the pending start and the new one from there on,
    // so the bar line where they meet is counted once, by the new segment.
    const std::int64_t split = static_cast<std::int64_t>(m_pending.start) - 1;
    CrossingStruct before;
    if (from < split)
        before = crossedIn(m_current, from, static_cast<std::uint64_t>(split), m_sixteenth);
    CrossingStruct after = crossedIn(m_pending, from > split ? from : split, to, m_sixteenth);
    before.sixteenths += after.sixteenths;
    before.beats += after.beats;
    before.bars += after.bars;
    return before;
}

std::string positionText(const PositionStruct& position) {
    char text[32];
    // The precision pads with zeros: bar 2, beat 2, tick 100 reads 002:02:100.
    std::snprintf(text, sizeof text, "%.3d:%.2d:%.3d", position.bar, position.beat, position.tick);
    return text;
}
