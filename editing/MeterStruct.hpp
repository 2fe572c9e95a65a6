#pragma once
// The record the meter map hands the "Meter Change" dialog: one row's bar and meter, and
// the division the dialog leaves alone.

#include <cstdint>

struct MeterStruct {
    std::int32_t bar;
    std::int32_t numerator;
    std::int32_t denominator;  // the note value itself (1, 2, 4, 8 or 16), not its exponent
    std::int32_t ticksPerQuarter;
};
