#include "audio/AudioPositionMaths.hpp"

#include "audio/AudioTrackConstants.hpp"

AudioPositionRangesStruct audioPositionRanges(int division, int numerator) {
    return {kAudioPositionBarMax, numerator < 1 ? 1 : numerator, division < 0 ? 0 : division};
}

int audioPositionTime(int division, int numerator, int denominator, int bar, int beat, int ticks) {
    // The maps refuse a zero denominator; a caller's slip must not divide by it.
    if (denominator < 1) denominator = 4;
    const double beatTicks = (4.0 / denominator) * division;
    const int barTicks = static_cast<int>(beatTicks * numerator);
    const double start = static_cast<double>(bar - 1) * barTicks + beatTicks * (beat - 1);
    return static_cast<int>(start) + ticks;
}
