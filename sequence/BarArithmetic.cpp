/*
 * Converts between bars and ticks under a meter map, with bars counted from 1 and ticks from 0.
 * Two lookups carry the work: one gives a bar's meter and length, the other the next bar where
 * that may change, so stretches of equal bars are multiplied, not stepped through. The map must be
 * sorted by bar. The walker keeps its place between calls and goes forward only, which suits
 * rising ticks.
 */
#include "sequence/BarArithmetic.hpp"

#include <algorithm>

#include "sequence/MidiTables.hpp"

bool isValidMeter(int numerator, int denominator) {
    if (numerator < 1 || numerator > kMaxMeterNumerator) return false;
    for (int exponent = 0; exponent <= kMaxDenominatorExponent; ++exponent)
        if (denominator == (1 << exponent)) return true;
    return false;
}

int denominatorFromExponent(int exponent) {
    if (exponent < 0 || exponent > kMaxDenominatorExponent) return 0;
    return 1 << exponent;
}

// With a division of 480, 6/8 gives 480 * 0.5 * 6 = 1440 ticks. The result is at least 1 because
// the walker divides by it.
unsigned barTicks(unsigned division, int numerator, int denominator) {
    if (denominator <= 0 || numerator <= 0) return 1;
    const double ticks = division * (4.0 / denominator) * numerator;
    return std::max(1u, static_cast<unsigned>(ticks));
}

BarMeterStruct barMeter(const ILinkedSequence<MeterMapEntry>& map, int bar, unsigned division) {
    // Bars before the first entry stay 4/4, as the meter map's rebuild counts them.
    const MeterMapEntry* found = nullptr;
    for (const MeterMapEntry& entry : map) {
        if (entry.bar > bar) break;
        found = &entry;
        if (entry.bar == bar) break;  // of two entries in one bar, the bar takes the first
    }
    if (!found)
        return {kDefaultMeterNumerator, kDefaultMeterDenominator,
                barTicks(division, kDefaultMeterNumerator, kDefaultMeterDenominator)};
    return {found->numerator, found->denominator,
            barTicks(division, found->numerator, found->denominator)};
}

int nextMeterChange(const ILinkedSequence<MeterMapEntry>& map, int bar) {
    // A bar that has an entry of its own may differ from the next one, which takes the
    // last entry before it.
    int next = 0;
    for (const MeterMapEntry& entry : map) {
        if (entry.bar == bar) return bar + 1;
        if (entry.bar > bar && (next == 0 || entry.bar < next)) next = entry.bar;
    }
    // INT32_MAX means that the meter holds for all later bars.
    return next == 0 ? INT32_MAX : next;
}

// Division 480, 4/4, and 3/4 from bar 3: bar 5 starts at 2 * 1920 + 1440 + 1440 = 6720. Bar 1 or
// lower gives 0.
std::uint64_t barStartTick(const ILinkedSequence<MeterMapEntry>& map, int bar, unsigned division) {
    std::uint64_t start = 0;
    for (int current = 1; current < bar;) {
        const int span = std::min(nextMeterChange(map, current), bar) - current;
        start += static_cast<std::uint64_t>(span) * barMeter(map, current, division).ticks;
        current += span;
    }
    return start;
}

BarPositionStruct barAtTick(const ILinkedSequence<MeterMapEntry>& map, std::uint64_t tick,
                            unsigned division) {
    BarWalker walker(map, division);
    const int bar = walker.barAt(tick);
    return {bar, tick - walker.barStart()};
}

BarWalker::BarWalker(const ILinkedSequence<MeterMapEntry>& map, unsigned division)
    : m_map(map), m_division(division) {
    enterBar(1);
}

// Leaves m_start alone, so the caller must already have moved it to this bar's first tick.
void BarWalker::enterBar(int bar) {
    m_bar = bar;
    m_length = barMeter(m_map, bar, m_division).ticks;
    m_next = nextMeterChange(m_map, bar);
}

int BarWalker::barAt(std::uint64_t tick) {
    // A tick before the current bar counts as its start, since the walker can't go back.
    if (tick < m_start) tick = m_start;
    for (;;) {
        const std::uint64_t bars = (tick - m_start) / m_length;
        // Bars left before the meter may change; only within them does m_length hold.
        const std::uint64_t room = static_cast<std::uint64_t>(m_next) - m_bar;
        if (bars < room) {
            m_bar += static_cast<int>(bars);
            m_start += bars * m_length;
            return m_bar;
        }
        if (m_next == INT32_MAX) {  // no bar numbers left: stay on the last one
            m_start += (room - 1) * m_length;
            m_bar = INT32_MAX - 1;
            return m_bar;
        }
        m_start += room * m_length;
        enterBar(m_next);
    }
}

// The tempo counts quarter notes: 6/8 at 120 lasts 6 * 0.5 * 500 = 1500 ms.
double barDurationMs(int bpm, int numerator, int denominator) {
    if (bpm <= 0 || denominator <= 0) return 0.0;
    return numerator * (4.0 / denominator) * 60000.0 / bpm;
}

// Replaces an exponent with its power in place, 3 becoming 8. Above 30 the result wouldn't fit a
// 32-bit int, so it becomes 0, as for negatives.
void powerOfTwo(int& value) {
    value = (value < 0 || value > 30) ? 0 : (1 << value);
}
