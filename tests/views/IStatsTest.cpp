/*
 * Opens the statistics window on a three-track sequence and, from inside the dialog step, checks
 * its title, some of its lines and the number of rows in its track list.
 */
#include "EventListWindowFixture.hpp"

#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "views/IStats.hpp"

// The Stats command shows the header's lines and a row per track, and the window goes
// when its frame is closed.
TEST_F(EventListWindowTest, StatisticsWindowShowsTheSequence) {
    // The sequence holds bare pointers, so this vector keeps the tracks alive while the window
    // shows them.
    std::vector<std::unique_ptr<IMidiTrack>> owned;
    ISequence<IMidiTrack*> sequence;
    for (int n = 1; n <= 3; ++n) {
        owned.push_back(std::make_unique<IMidiTrack>(n, nullptr, nullptr));
        sequence.addAsLast(owned.back().get());
    }
    owned[0]->insertKeySignature(2, 0);
    fillSmallTrack(*owned[1]);
    sequenceHeader.tracks = 3;
    // Set only inside the dialog step, so the last check fails if that step never ran.
    bool shown = false;
    driveDialogs({[&](IFrameWindow& dialog) {
        // A cast to a reference throws std::bad_cast if another kind of window opened.
        auto& stats = dynamic_cast<IStats&>(dialog);
        shown = true;
        EXPECT_EQ(stats.title(), IString("Sequence Stats"));
        EXPECT_EQ(stats.line(0).text(), IString("Type: 1"));
        EXPECT_EQ(stats.line(3).text(), IString("No. Tracks: 3"));
        EXPECT_EQ(stats.line(6).text(), IString("Key: D+ "));
        EXPECT_EQ(stats.trackList().objectCount(), 3u);
        saveScreenshotIfRequested(dialog, "statistics");
        IUserInput::closeByWindowManager(dialog);
    }});
    openSequenceStatistics(nullptr, sequence);
    EXPECT_TRUE(shown);
}
