/*
 * Keeps a tick position and, beside it, a count of steps per note value from which bar and beat
 * are worked out. advance and backUp move the position by the step size and change one counter, or
 * the bar itself for a whole step; updateTime then carries short values upward, folds long ones
 * into beats and wraps beats into bars. While stepping, position and display are tracked
 * separately, and tick 0 is where they are forced together.
 */
#include "editing/StepRecordState.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "sequence/BarArithmetic.hpp"

namespace {

// The note value of each plain kind (1 whole ... 32 thirty-second), 0 for the triplets.
constexpr int kNoteValues[kStepKinds] = {1, 2, 4, 0, 8, 0, 16, 0, 32, 0};
// How far the bar length is shifted for each kind's plain value.
constexpr int kShifts[kStepKinds] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5};

bool isTriplet(int kind) {
    return kNoteValues[kind] == 0;
}

int clampedPosition(long long ticks) {
    return static_cast<int>(std::clamp<long long>(ticks, 0, INT_MAX));
}

}  // namespace

StepRecordState::StepRecordState(const ILinkedSequence<MeterMapEntry>& meters, unsigned division)
    : m_meters(meters), m_division(division) {
    // Bar 1 fixes the beat unit and the beats per bar for good; later bars change the bar length
    // alone.
    const BarMeterStruct first = barMeter(m_meters, 1, m_division);
    m_numerator = first.numerator;
    m_denominator = first.denominator;
    m_beatsPerBar = m_numerator;
    // A meter of 32nds or 64ths has no counter of its own: it counts quarters.
    switch (m_denominator) {
        case 1:
            m_beatKind = 0;
            break;
        case 2:
            m_beatKind = 1;
            break;
        case 8:
            m_beatKind = 4;
            break;
        case 16:
            m_beatKind = 6;
            break;
        default:
            m_beatKind = 2;
            // 12/32 gives 12 * 4 / 32 = 1 beat after truncation; 3/64 would give 0, with which the
            // wrapping loops of foldIntoBeats would not end, so 1 is the floor.
            if (m_denominator != 4) m_beatsPerBar = std::max(1, m_numerator * 4 / m_denominator);
    }
    m_beatValue = kNoteValues[m_beatKind];
    m_barLength = first.ticks;
    m_stepSize = ticksOf(0);
    m_duration = std::max(0, m_stepSize - 1);
    reset();
}

unsigned StepRecordState::barLengthOf(int bar) const {
    return barMeter(m_meters, bar, m_division).ticks;
}

int StepRecordState::ticksOf(int kind) const {
    // With a bar of 1920 ticks a quarter is 1920 >> 2 = 480 and its triplet 480 * 2 / 3 = 320,
    // three of them filling two quarters. The shift is of the bar, not of a whole note: in a bar
    // of 1440 the quarter is 360.
    const unsigned plain = m_barLength >> kShifts[kind];
    return static_cast<int>(isTriplet(kind) ? plain * 2 / 3 : plain);
}

void StepRecordState::reset() {
    m_bar = 1;
    m_beat = 1;
    m_position = 0;
    m_counters.fill(0);
    m_counters[m_beatKind] = 1;
}

void StepRecordState::chooseStep(int kind) {
    if (kind < 0 || kind >= kStepKinds) return;
    m_stepKind = kind;
    m_stepSize = ticksOf(kind);
    if (m_durationKind == kDurationStepMinusOne) m_duration = std::max(0, m_stepSize - 1);
}

void StepRecordState::chooseDuration(int kind) {
    if (kind < 0 || kind > kDurationStepMinusOne) return;
    m_durationKind = kind;
    m_duration = kind == kDurationStepMinusOne ? std::max(0, m_stepSize - 1) : ticksOf(kind);
}

void StepRecordState::advance() {
    m_position = clampedPosition(static_cast<long long>(m_position) + m_stepSize);
    if (m_stepKind == 0) {
        ++m_bar;
        m_barLength = barLengthOf(m_bar);
    } else {
        ++m_counters[m_stepKind];
    }
    updateTime();
}

void StepRecordState::backUp() {
    m_position = clampedPosition(static_cast<long long>(m_position) - m_stepSize);
    if (m_stepKind == 0) {
        --m_bar;
        m_barLength = barLengthOf(m_bar);
    } else {
        --m_counters[m_stepKind];
    }
    updateTime();
}

void StepRecordState::goTo(int bar, int beat) {
    reset();
    long long start = 0;
    for (int b = 1; b < bar; ++b) start += barLengthOf(b);
    m_position = clampedPosition(start);
    m_bar = std::max(bar, 1);
    for (int n = 1; n < beat; ++n) advance();
    updateTime();
}

void StepRecordState::carry(int from, int limit, int to, int amount) {
    // With limit 3 and amount 2, a third eighth-triplet step empties counter 5 and adds 2 to
    // counter 4; three steps back from zero take 2 away.
    if (m_counters[from] == limit) {
        m_counters[to] += amount;
        m_counters[from] = 0;
    } else if (m_counters[from] == -limit) {
        m_counters[to] -= amount;
        m_counters[from] = 0;
    }
}

// Smallest value first; a plain value carries only while it is shorter than the beat.
void StepRecordState::carrySmallValues() {
    struct Carry {
        int from, limit, to, amount;
    };
    // Shorter values stand before the ones they feed, so a carry can run on in the same pass: a
    // second thirty-second that completes a second sixteenth goes on into the eighth.
    static constexpr Carry carries[] = {{9, 3, 8, 2}, {8, 2, 6, 1}, {7, 3, 6, 2},
                                        {6, 2, 4, 1}, {5, 3, 4, 2}, {4, 2, 2, 1},
                                        {3, 3, 2, 2}, {2, 2, 1, 1}, {1, 2, 0, 1}};
    for (const Carry& c : carries)
        if (isTriplet(c.from) || kNoteValues[c.from] > m_beatValue)
            carry(c.from, c.limit, c.to, c.amount);
}

// Values longer than the beat count as beats; then the beats wrap into bars.
void StepRecordState::foldIntoBeats() {
    int& beats = m_counters[m_beatKind];
    for (int kind = 0; kind < kStepKinds; ++kind) {
        if (isTriplet(kind) || kNoteValues[kind] >= m_beatValue) continue;
        // With quarter beats a half step adds 1 * (4 / 2) = 2: from beat 3 of a 4/4 bar that makes
        // 5, which the loop below turns into beat 1 of the next bar.
        beats += m_counters[kind] * (m_beatValue / kNoteValues[kind]);
        m_counters[kind] = 0;
    }
    while (beats > m_beatsPerBar) {
        ++m_bar;
        m_barLength = barLengthOf(m_bar);
        beats -= m_beatsPerBar;
    }
    // Beats run from 1 to m_beatsPerBar, so 0 already belongs to the bar before: in 4/4 it becomes
    // beat 4 there.
    while (beats <= 0) {
        --m_bar;
        m_barLength = barLengthOf(m_bar);
        beats += m_beatsPerBar;
    }
    m_beat = beats;
}

void StepRecordState::updateTime() {
    if (m_position < 0) m_position = 0;
    if (m_bar < 1) m_bar = 1;
    carrySmallValues();
    if (m_position == 0) {
        // Tick 0 lies in bar 1 even where the counters of an odd meter drifted.
        if (m_bar != 1) {
            m_bar = 1;
            m_barLength = barLengthOf(1);
        }
        m_counters.fill(0);
        m_counters[m_beatKind] = 1;
        m_beat = 1;
        return;
    }
    foldIntoBeats();
}

std::string StepRecordState::displayText() const {
    char text[48];
    std::snprintf(text, sizeof text, "%.3d:%.2d:%.4d", m_bar, m_beat, m_position);
    return text;
}
