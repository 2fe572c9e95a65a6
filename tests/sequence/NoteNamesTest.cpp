#include "sequence/NoteNames.hpp"

#include <gtest/gtest.h>

// A note's name is its letter (sharps only) followed by note / 12.
TEST(NoteNames, NameIsLetterAndOctave) {
    const struct {
        int note;
        const char* name;
    } cases[] = {{0, "C0"}, {61, "C#5"}, {127, "G10"}, {48, "C4"}, {11, "B0"}, {70, "A#5"}};
    for (const auto& c : cases) EXPECT_EQ(noteName(c.note), c.name) << c.note;
}

// A note outside 0-127 has no name rather than a text read past the table.
TEST(NoteNames, NoteOutsideRangeHasNoName) {
    EXPECT_EQ(noteName(-1), "");
    EXPECT_EQ(noteName(128), "");
}

// noteNumber splits the text by its length; an unknown letter counts as index -1.
TEST(NoteNames, NumberFromName) {
    const struct {
        const char* name;
        int number;
    } cases[] = {{"C#5", 61}, {"G10", 127}, {"C0", 0}, {"A#10", 130}, {"H3", 35},
                 {"B9", 119}, {"C", -1},    {"", -1},  {"C#100", -1}, {"D#1", 15}};
    for (const auto& c : cases) EXPECT_EQ(noteNumber(c.name), c.number) << c.name;
}

// Every name noteName gives reads back as its note.
TEST(NoteNames, NameAndNumberRoundTrip) {
    for (int note = 0; note <= 127; ++note) EXPECT_EQ(noteNumber(noteName(note)), note);
}

// Key names come from the table by key and mode; keys 249-255 are negative keys as bytes.
TEST(NoteNames, KeySignatureName) {
    const struct {
        int key, minor;
        const char* name;
    } cases[] = {{251, 0, "Db+"}, {3, 1, "F#-"},  {8, 0, "Err"},   {0, 0, "C+ "},
                 {0, 1, "A- "},   {-7, 1, "Ab-"}, {249, 0, "Cb+"}, {255, 1, "D- "},
                 {7, 0, "C#+"},   {-8, 0, "Err"}, {248, 0, "Err"}};
    for (const auto& c : cases)
        EXPECT_EQ(keySignatureName(c.key, c.minor), c.name) << c.key << " " << c.minor;
}

// A key name must match a table name exactly, trailing blank included; the mode is lost.
TEST(NoteNames, KeySignatureValue) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"Bb+", -2}, {"Bb", -10}, {"A- ", 0}, {"C+ ", 0},
                 {"C+", -10}, {"Ab-", -7}, {"F#-", 3}, {"", -10}};
    for (const auto& c : cases) EXPECT_EQ(keySignatureValue(c.name), c.key) << c.name;
}
