#pragma once
// Bar lengths and positions through a meter map. These functions read the map they are
// given and change nothing, so any thread may call them while the map stays unchanged.

#include <cstdint>

#include "platform/base/ISequence.hpp"
#include "sequence/MeterMapEntry.hpp"

struct BarMeterStruct {
    int numerator;
    int denominator;
    unsigned ticks;  // the bar's length, at least 1
};

struct BarPositionStruct {
    int bar;              // 1 for the first bar
    std::uint64_t ticks;  // ticks into that bar
};

// A meter the bar arithmetic accepts: numerator 1-255, denominator a power of two 1-64.
bool isValidMeter(int numerator, int denominator);
// The denominator of a time signature's exponent, 0 for an exponent out of range.
int denominatorFromExponent(int exponent);

// division x (4 / denominator) x numerator, truncated; never 0, so a bar walk always ends.
unsigned barTicks(unsigned division, int numerator, int denominator);
// The meter of a bar: the entry for exactly that bar, else the last one before it; 4/4 for
// bars before the first entry and for an empty map.
BarMeterStruct barMeter(const ILinkedSequence<MeterMapEntry>& map, int bar, unsigned division);
// The first bar after bar whose meter may differ from bar's.
int nextMeterChange(const ILinkedSequence<MeterMapEntry>& map, int bar);
// The tick on which a bar begins (bar 1 begins at 0).
std::uint64_t barStartTick(const ILinkedSequence<MeterMapEntry>& map, int bar, unsigned division);
// The bar that holds a tick and the ticks into it.
BarPositionStruct barAtTick(const ILinkedSequence<MeterMapEntry>& map, std::uint64_t tick,
                            unsigned division);

// Walks the bars of a map forward: the bar that holds a tick, for ticks that never
// decrease between calls. Skips whole runs of bars of one meter at a time.
class BarWalker {
  public:
    BarWalker(const ILinkedSequence<MeterMapEntry>& map, unsigned division);
    int barAt(std::uint64_t tick);
    // The tick on which the bar last returned begins.
    std::uint64_t barStart() const { return m_start; }

  private:
    void enterBar(int bar);

    const ILinkedSequence<MeterMapEntry>& m_map;
    unsigned m_division;
    int m_bar = 1;
    std::uint64_t m_start = 0;
    unsigned m_length = 1;
    int m_next = 0;  // the first bar whose meter may differ
};

// The milliseconds of one bar; 0 for a bpm or denominator that is not positive.
double barDurationMs(int bpm, int numerator, int denominator);
// value := 2 to the power of value, truncated (0 for exponents below 0 or above 30).
void powerOfTwo(int& value);
