/*
 * Turns bar numbers into ruler labels and pixels into bar counts. Labels follow the real meters
 * and tempos, while the pixel functions give every bar the same width, so the two agree on bar
 * numbers but not on elapsed time.
 */
#include "audio/AudioRulerLabels.hpp"

#include <cstdio>

#include "audio/AudioTrackConstants.hpp"
#include "engine/core/ConductorMap.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {
int barWidth(int beatsPerBar) {
    return (beatsPerBar < 1 ? 1 : beatsPerBar) * kAudioBeatWidth;
}
}  // namespace

// 3725678 ms is 372567 hundredths, which gives "001:02:05:67"; the last digit is cut, not rounded.
std::string audioRulerTimeText(std::uint64_t ms) {
    const std::uint64_t hundredths = ms / 10;
    const auto hours = static_cast<unsigned long long>(hundredths / 360000);
    const auto minutes = static_cast<unsigned>(hundredths / 6000 % 60);
    const auto seconds = static_cast<unsigned>(hundredths / 100 % 60);
    const auto rest = static_cast<unsigned>(hundredths % 100);
    char text[40];
    std::snprintf(text, sizeof text, "%.3llu:%.2u:%.2u:%.2u", hours, minutes, seconds, rest);
    return text;
}

std::uint64_t audioBarStartMs(const ITrack* conductor, unsigned division, int bar) {
    // Bar 1 starts at tick 0, so neither map is needed for it or for a number below it.
    if (bar <= 1) return 0;
    const std::uint64_t tick = barStartTick(meterMap, bar, division);
    return ConductorMap(conductor, static_cast<int>(division)).msAt(tick);
}

std::string audioRulerLabel(AudioRulerFormat format, const ITrack* conductor, unsigned division,
                            int bar) {
    if (format == audioRulerBeats) return std::to_string(bar);
    return audioRulerTimeText(audioBarStartMs(conductor, division, bar));
}

// With four beats a bar is 68 pixels wide: right = 170 gives 136 / 68 + 1 = 3, and right = 34
// already counts bar 1.
int audioRulerBarsUpTo(int right, int beatsPerBar) {
    if (right < kAudioTimeOrigin) return 0;
    return (right - kAudioTimeOrigin) / barWidth(beatsPerBar) + 1;
}

int audioRulerWidthFor(int bars, int beatsPerBar) {
    return bars * barWidth(beatsPerBar) + kAudioTimeOrigin;
}
