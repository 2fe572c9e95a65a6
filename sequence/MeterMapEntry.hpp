#pragma once
// One time signature of the conductor track and the bar it starts in.

struct MeterMapEntry {
    int numerator = 4;
    int denominator = 4;  // the note value itself: 2 to the power of the file's exponent
    int bar = 1;
};
