#pragma once
// The Position dialog's bar, beat and tick as a time in ticks, and its ranges. Bar 1's
// meter stands for every bar.

struct AudioPositionRangesStruct {
    int barMax;
    int beatMax;  // the numerator of bar 1, at least 1
    int tickMax;  // the division
};

AudioPositionRangesStruct audioPositionRanges(int division, int numerator);

// beat = (4 / denominator) x division ticks, bar = beat x numerator truncated;
// time = ((bar - 1) x bar + beat x (beat number - 1), truncated) + ticks.
int audioPositionTime(int division, int numerator, int denominator, int bar, int beat, int ticks);
