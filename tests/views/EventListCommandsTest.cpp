#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "views/EventListCommands.hpp"

// A format-0 sequence lists its track 1 whatever is selected; otherwise the selected track,
// and none for a selection outside the sequence.
TEST(EventListCommands, ChoosesTheTrackToList) {
    std::vector<std::unique_ptr<IMidiTrack>> owned;
    ISequence<IMidiTrack*> sequence;
    for (int n = 1; n <= 3; ++n) {
        owned.push_back(std::make_unique<IMidiTrack>(n, nullptr, nullptr));
        sequence.addAsLast(owned.back().get());
    }
    struct Case {
        int format, selected;
        IMidiTrack* expected;
    } cases[] = {
        {1, 2, owned[1].get()}, {1, 3, owned[2].get()}, {0, 3, owned[0].get()},
        {1, 0, nullptr},        {1, 4, nullptr},
    };
    for (const Case& c : cases) {
        sequenceHeader.format = static_cast<std::uint16_t>(c.format);
        EXPECT_EQ(eventListTrack(sequence, c.selected), c.expected)
            << c.format << " " << c.selected;
    }
    resetSequenceGlobals();
}
