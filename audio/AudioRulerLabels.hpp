#pragma once
// What the audio time ruler writes and how far it reaches: bar numbers or the time at
// which each bar starts, through the meter map and the conductor's tempo changes.

#include <cstdint>
#include <string>

class ITrack;

enum AudioRulerFormat : unsigned char { audioRulerBeats = 0, audioRulerTime = 1 };

// "%.3d:%.2d:%.2d:%.2d" of hours, minutes, seconds and hundredths.
std::string audioRulerTimeText(std::uint64_t ms);

// Milliseconds from tick 0 to the start of bar (1 = the first), each earlier bar with its
// own meter and tempo, truncated once. conductor may be none (then 120 BPM throughout).
std::uint64_t audioBarStartMs(const ITrack* conductor, unsigned division, int bar);

// The label of a bar in a format.
std::string audioRulerLabel(AudioRulerFormat format, const ITrack* conductor, unsigned division,
                            int bar);

// The bars whose line starts at or left of right (the first at x = 34): what a paint up
// to right labels. beatsPerBar below 1 counts as 1.
int audioRulerBarsUpTo(int right, int beatsPerBar);
// The ruler's minimum width for bars bars.
int audioRulerWidthFor(int bars, int beatsPerBar);
