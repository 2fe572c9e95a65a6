#pragma once
// The mixer's arithmetic: which track and echo flag a strip drives, how many strips a
// track list needs, and the lit segments of a level bar. Plain functions, any thread.

#include <vector>

#include "platform/ui/IColor.hpp"

inline constexpr int kMixerLevelBars = 32;
inline constexpr int kLevelBarSegments = 20;
inline constexpr int kLevelBarStart = 100;

// Strips for a track list: its MIDI tracks, at least 1.
int mixerStripCount(int trackCount);
// The 1-based track position of strip n, also the index of its echo flag.
int mixerStripTrack(int strip, int trackCount);

struct LevelSegmentStruct {
    int bottom;  // pixels from the bar's bottom
    int top;     // exclusive, at most the bar's height
    IColor color;
};

// The segments to fill over a black bar, bottom up; none for a value below 0. The strip
// left at the top of a height not a multiple of 20 is lit (full red) once all 20 are.
std::vector<LevelSegmentStruct> levelBarSegments(int value, int height, bool enabled);
