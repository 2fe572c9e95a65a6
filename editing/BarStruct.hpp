#pragma once
// The record the tempo map hands the "Tempo Edit" dialog: one row's bar and tempo, and
// three values the dialog neither shows nor changes.

#include <cstdint>

struct BarStruct {
    std::int32_t bar;
    std::int32_t tempo;  // beats per minute
    std::int32_t ticksPerQuarter;
    std::int32_t numerator;    // of track 1's first time signature, 4 when none
    std::int32_t denominator;  // its note value, 4 when none
};
