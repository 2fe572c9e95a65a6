/*
 * Checks by tables how a track count becomes mixer strips with their tracks, and how a value and a
 * bar height become coloured segments.
 */
#include <gtest/gtest.h>

#include "views/MixerModel.hpp"

// Strip counts and the track (and echo flag) each strip drives.
TEST(MixerModel, StripsAndTheirTracks) {
    // From two tracks on there is one strip fewer than tracks, starting at track 2: 10 tracks give
    // 9 strips for tracks 2 to 10. With 0 or 1 track a single strip drives track 1.
    struct Case {
        int tracks, strips, firstTrack, lastTrack;
    } cases[] = {{0, 1, 1, 1},   {1, 1, 1, 1},    {2, 1, 2, 2},
                 {10, 9, 2, 10}, {33, 32, 2, 33}, {34, 33, 2, 34}};
    for (const Case& c : cases) {
        EXPECT_EQ(mixerStripCount(c.tracks), c.strips) << c.tracks;
        EXPECT_EQ(mixerStripTrack(1, c.tracks), c.firstTrack) << c.tracks;
        EXPECT_EQ(mixerStripTrack(c.strips, c.tracks), c.lastTrack) << c.tracks;
    }
}

// Lit segments by value and height, green at the bottom shading to red, dim when disabled.
TEST(MixerModel, LevelBarSegments) {
    // -1 lights nothing, while 0 lights one segment. Segments are 3 high, so 19 reach 57, but at
    // height 67 the last of 21 ends at 67 and not at 63.
    struct Case {
        int value, height;
        std::size_t segments;
        int topEdge;
    } cases[] = {{-1, 60, 0, 0},    {0, 60, 1, 3},    {4, 60, 1, 3},     {5, 60, 2, 6},
                 {80, 60, 19, 57},  {81, 60, 20, 60}, {100, 60, 20, 60}, {80, 67, 19, 57},
                 {100, 67, 21, 67}, {100, 19, 1, 19}};
    for (const Case& c : cases) {
        const auto segments = levelBarSegments(c.value, c.height, true);
        ASSERT_EQ(segments.size(), c.segments) << c.value << "/" << c.height;
        if (!segments.empty()) {
            EXPECT_EQ(segments.back().top, c.topEdge) << c.value;
        }
    }
    const auto full = levelBarSegments(100, 60, true);
    EXPECT_EQ(full.front().color, IColor(0, 255, 0));
    // Red and green add up to 255: here 127 + 128.
    EXPECT_EQ(full[10].color, IColor(127, 128, 0));
    for (const auto& s : levelBarSegments(100, 67, false)) EXPECT_EQ(s.color, IColor(63, 74, 53));
    EXPECT_EQ(levelBarSegments(100, 67, true).back().color, IColor(255, 0, 0));
}
