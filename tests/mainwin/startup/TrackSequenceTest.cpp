/*
 * Checks how many tracks TrackSequence::createEmpty makes and how it numbers them and sets their
 * channels.
 */
#include "mainwin/TrackSequence.hpp"

#include <gtest/gtest.h>

#include "sequence/IMidiTrack.hpp"

// The empty sequence: 33 tracks numbered 1-33; track 1 has no channel, 2-17 channels 1-16,
// 18-33 channel 1.
TEST(TrackSequence, EmptySequenceChannels) {
    TrackSequence tracks;
    // Starts at a wrong value to show that the counter is set, not added to.
    int counter = 99;
    tracks.createEmpty(nullptr, nullptr, counter);
    ASSERT_EQ(tracks.tracks().numberOfElements(), 33u);
    EXPECT_EQ(counter, 33);
    for (int t = 1; t <= 33; ++t) {
        IMidiTrack* track = tracks.tracks().elementAtPosition(t);
        EXPECT_EQ(track->trackNumber(), t);
        // Channels count from 0, so track 17 gives 15, which is channel 16.
        int expected = t == 1 ? -1 : t <= 17 ? t - 2 : 0;
        EXPECT_EQ(track->channel(), expected) << t;
    }
    // A second call replaces the tracks and does not append 33 more.
    tracks.createEmpty(nullptr, nullptr, counter);
    EXPECT_EQ(tracks.tracks().numberOfElements(), 33u);
}
