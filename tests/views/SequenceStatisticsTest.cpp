/*
 * Builds sequences of 33 and 5 tracks, reads their statistics and compares the texts of the lines
 * and rows. The header and the meter map are globals that the test fills beside the sequence, so
 * they are reset before each case and once more at the end, to leave nothing for later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/sequence/EventBuilders.hpp"
#include "views/SequenceStatistics.hpp"

// The header's fields as they stand (the track count need not match the rows), bar 1's
// meter, track 1's first key signature or C major, and one row per track from 0.
TEST(SequenceStatistics, LinesAndRowsOfTheSequence) {
    struct Case {
        const char* tag;
        int tracks;
        int key;  // -99: no key signature
        int numerator, denominator;
        const char* keyLine;
        const char* timeLine;
    } cases[] = {
        {"MThd", 33, -99, 0, 0, "Key: C+", "Time Sig: 4/4"},
        {"KSeq", 5, 2, 6, 8, "Key: D+ ", "Time Sig: 6/8"},
    };
    for (const Case& c : cases) {
        resetSequenceGlobals();
        sequenceHeader.id = c.tag;
        // 40 differs from both track counts, 33 and 5, so a line built by counting the sequence's
        // tracks would fail.
        sequenceHeader.tracks = 40;
        // Without an entry the meter line must still read 4/4.
        if (c.numerator) meterMap.addAsLast({c.numerator, c.denominator, 1});
        std::vector<std::unique_ptr<IMidiTrack>> owned;
        ISequence<IMidiTrack*> sequence;
        for (int n = 1; n <= c.tracks; ++n) {
            owned.push_back(std::make_unique<IMidiTrack>(n, nullptr, nullptr));
            sequence.addAsLast(owned.back().get());
        }
        if (c.key != -99) owned[0]->insertKeySignature(c.key, 0);
        // The last track holds this one event, hence the "1" expected in the last row.
        owned.back()->appendEvent(noteOn(0));
        const SequenceStatistics stats = readSequenceStatistics(sequence);
        SCOPED_TRACE(c.tag);
        EXPECT_STREQ(stats.type.c_str(), "Type: 1");
        EXPECT_STREQ(stats.header.c_str(), (std::string("Header: ") + c.tag).c_str());
        EXPECT_STREQ(stats.timeBase.c_str(), "TimeBase: 480");
        EXPECT_STREQ(stats.tracks.c_str(), "No. Tracks: 40");
        EXPECT_STREQ(stats.timeSignature.c_str(), c.timeLine);
        EXPECT_STREQ(stats.key.c_str(), c.keyLine);
        // Stops the test on a wrong count, since front() and back() need a row.
        ASSERT_EQ(stats.rows.size(), static_cast<std::size_t>(c.tracks));
        EXPECT_STREQ(stats.rows.front().track.c_str(), "0");
        // Tracks are made with numbers from 1 but rows show them from 0: 33 tracks end at row
        // "32".
        EXPECT_STREQ(stats.rows.back().track.c_str(), IString(c.tracks - 1).c_str());
        EXPECT_STREQ(stats.rows.back().events.c_str(), "1");
    }
    resetSequenceGlobals();
}
