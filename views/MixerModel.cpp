/*
 * Maps strips to tracks and turns a level into coloured segments, using integer arithmetic
 * throughout.
 */
#include "views/MixerModel.hpp"

#include <algorithm>

namespace {

constexpr int kLevelScale = 85;
const IColor kDimSegment(63, 74, 53);

IColor segmentColor(int k, bool enabled) {
    if (!enabled) return kDimSegment;
    // Runs from green at the bottom to red: k = 10 gives red 127 and green 128.
    const int red = 255 * k / kLevelBarSegments;
    return IColor(static_cast<unsigned char>(red), static_cast<unsigned char>(255 - red), 0);
}

}  // namespace

int mixerStripCount(int trackCount) {
    return std::max(1, trackCount - 1);
}

int mixerStripTrack(int strip, int trackCount) {
    return trackCount > 1 ? strip + 1 : strip;
}

std::vector<LevelSegmentStruct> levelBarSegments(int value, int height, bool enabled) {
    std::vector<LevelSegmentStruct> segments;
    if (value < 0 || height <= 0) return segments;
    const int h = height / kLevelBarSegments;
    // Value 40 gives 9, so 10 segments are shown; from 85 up all 20 are.
    const int lit = value * kLevelBarSegments / kLevelScale;
    const int shown = std::min(lit + 1, kLevelBarSegments);
    for (int k = 0; h > 0 && k < shown; ++k)
        segments.push_back({k * h, (k + 1) * h, segmentColor(k, enabled)});
    // At height 210 segments are 10 high, leaving 200 to 210 to fill.
    const int rest = kLevelBarSegments * h;
    if (lit >= kLevelBarSegments && rest < height)
        segments.push_back({rest, height, segmentColor(kLevelBarSegments, enabled)});
    return segments;
}
