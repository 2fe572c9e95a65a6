#include "engine/core/SoundingNotes.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "EngineFakes.hpp"

// Silencing ends every sounding note on the port it sounds on, and only those.
TEST(SoundingNotes, SilenceEndsEachNoteOnItsOwnPort) {
    SoundingNotes notes;
    notes.follow(makeMessage(0, 0x90, 60, 100, 0, 11));
    notes.follow(makeMessage(0, 0x93, 60, 100, 0, 11));
    notes.follow(makeMessage(0, 0x90, 60, 100, 0, 12));
    notes.follow(makeMessage(0, 0x95, 70, 100, 0, 12));
    notes.follow(makeMessage(0, 0x85, 70, 30, 0, 12));  // note-off
    notes.follow(makeMessage(0, 0x93, 60, 0, 0, 11));   // note-on with velocity 0 ends it
    notes.follow(makeMessage(0, 0xB0, 123, 0, 0, 11));  // not a note
    RecordingSender sender;
    EXPECT_EQ(notes.silence(sender), 2);
    std::set<std::tuple<std::uint32_t, int, int>> ended;
    for (const MidiMessageStruct& m : sender.sent) {
        EXPECT_EQ(m.status & 0xF0, 0x80);
        EXPECT_EQ(m.data2, 0);
        ended.insert({m.instance, m.status & 0x0F, m.data1});
    }
    EXPECT_EQ(ended, (std::set<std::tuple<std::uint32_t, int, int>>{{11, 0, 60}, {12, 0, 60}}));
    EXPECT_FALSE(notes.any());
}

// More sounding notes than one send may carry go out in batches of at most 127.
TEST(SoundingNotes, ManyNotesAreSilencedInBatches) {
    SoundingNotes notes;
    for (int channel = 0; channel < 16; ++channel)
        for (int note = 0; note < 20; ++note)
            notes.follow(makeMessage(0, static_cast<std::uint8_t>(0x90 + channel),
                                     static_cast<std::uint8_t>(note), 1, 0, 3));
    RecordingSender sender;
    EXPECT_EQ(notes.silence(sender), 320);
    EXPECT_EQ(sender.sendSizes, (std::vector<int>{127, 127, 66}));
}
