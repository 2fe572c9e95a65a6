// Names on saving and converting: the final extension, compared without case, decides.

#include "mainwin/SaveFileName.hpp"

#include <gtest/gtest.h>

TEST(SaveFileName, TypeExtensionIsAppendedWhenTheFinalOneDiffers) {
    const struct {
        const char* name;
        const char* tag;
        const char* saved;
    } cases[] = {
        {"SONG.MID", "MThd", "SONG.MID"},
        {"song.mid", "MThd", "song.mid"},
        {"TUNE", "MThd", "TUNE.mid"},
        {"TUNE.mid.bak", "MThd", "TUNE.mid.bak.mid"},
        {"/home/me/Songs.mid/Tune", "MThd", "/home/me/Songs.mid/Tune.mid"},
        {"Live.KSQ", "KSeq", "Live.KSQ"},
        {"Live.mid", "KSeq", "Live.mid.ksq"},
        {"Live.ksq", "MThd", "Live.ksq.mid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withTypeExtension(c.name, c.tag).str(), c.saved) << c.name;
}

// Conversions change only the final extension, in its case.
TEST(SaveFileName, ConversionsSwapTheFinalExtensionInItsCase) {
    const struct {
        const char* name;
        bool toNative;
        const char* converted;
    } cases[] = {
        {"SONG.MID", true, "SONG.KSQ"},        {"song.mid", true, "song.ksq"},
        {"a.mid.mid", true, "a.mid.ksq"},      {"TUNE.KSQ", false, "TUNE.MID"},
        {"tune.ksq", false, "tune.mid"},       {"TUNE.MID", false, "TUNE.MID"},
        {"x.ksq/notes", false, "x.ksq/notes"}, {"", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertedFileName(c.name, c.toNative).str(), c.converted) << c.name;
}

// The audio question comes for a Standard MIDI sequence with audio events; Yes saves a
// native file with ".ksq" last.
TEST(SaveFileName, AudioQuestionAndItsYes) {
    EXPECT_TRUE(asksAudioQuestion("MThd", 2));
    EXPECT_FALSE(asksAudioQuestion("MThd", 0));
    EXPECT_FALSE(asksAudioQuestion("KSeq", 2));
    EXPECT_EQ(nativeSaveName("SONG.MID").str(), "SONG.KSQ");
    EXPECT_EQ(nativeSaveName("Song").str(), "Song.ksq");
    EXPECT_EQ(nativeSaveName("Song.ksq").str(), "Song.ksq");
}
