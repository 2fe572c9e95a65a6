#pragma once
// Where step recording writes its next notes: the position in ticks, the bar and beat it
// shows, the step and the note length. The bar and beat follow counters of the steps taken
// in each note value, carried only at their exact limits, so a step back by less than a
// beat shows the beat it came from until the next carry. Bar lengths come from a copy of
// the meter map taken when it is made, so the receive thread reads nothing the window
// thread could change. Not locked: its owner locks (StepRecordSession).

#include <array>
#include <string>

#include "platform/base/ISequence.hpp"
#include "sequence/MeterMapEntry.hpp"

// Step kinds 0-9: whole, half, quarter, quarter triplet, eighth, eighth triplet,
// sixteenth, sixteenth triplet, thirty-second, thirty-second triplet, each a fraction of
// the bar. Duration kinds are the same plus this one.
inline constexpr int kStepKinds = 10;
inline constexpr int kDurationStepMinusOne = 10;

class StepRecordState {
  public:
    StepRecordState(const ILinkedSequence<MeterMapEntry>& meters, unsigned division);

    // Bar 1, beat 1, position 0; step, duration and bar length stay.
    void reset();
    void chooseStep(int kind);
    void chooseDuration(int kind);
    void advance();
    void backUp();
    // Position := the start of bar; then beat - 1 steps of the current size.
    void goTo(int bar, int beat);
    // Normalises the counters and the display.
    void updateTime();

    // "bar:beat:position", "%.3d:%.2d:%.4d".
    std::string displayText() const;
    int position() const { return m_position; }
    int bar() const { return m_bar; }
    int beat() const { return m_beat; }
    int stepSize() const { return m_stepSize; }
    int duration() const { return m_duration; }
    int stepKind() const { return m_stepKind; }
    int durationKind() const { return m_durationKind; }
    unsigned barLength() const { return m_barLength; }
    int numerator() const { return m_numerator; }
    int denominator() const { return m_denominator; }
    // The beats of one bar: the numerator, or for a meter of 32nds or 64ths the whole
    // quarters of bar 1 (at least 1). The highest beat Go To offers.
    int beatsPerBar() const { return m_beatsPerBar; }
    // The ticks of one step or note of a kind at the current bar length.
    int ticksOf(int kind) const;

  private:
    unsigned barLengthOf(int bar) const;
    void carry(int from, int limit, int to, int amount);
    void carrySmallValues();
    void foldIntoBeats();

    ILinkedSequence<MeterMapEntry> m_meters;
    unsigned m_division;
    std::array<int, kStepKinds> m_counters{};
    int m_numerator = 4;
    int m_denominator = 4;
    int m_beatsPerBar = 4;
    int m_beatKind = 2;   // the counter of the beat unit
    int m_beatValue = 4;  // its note value: 1 whole ... 16 sixteenth
    int m_bar = 1;
    int m_beat = 1;
    int m_position = 0;
    unsigned m_barLength = 1;
    int m_stepSize = 0;
    int m_duration = 0;
    int m_stepKind = 0;
    int m_durationKind = kDurationStepMinusOne;
};
