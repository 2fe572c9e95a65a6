/*
 * Checks what the settings pages show for a given profile, and the two fixed lists of notes and
 * divisions. Each table case writes keys through its arrange function, fillSettingsPages reads
 * them from the same open profile, and the check function inspects the resulting struct. Keys that
 * a case leaves out must come back as initial values, so the empty profile serves as the baseline
 * for the others.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/profile/IProfile.hpp"
#include "settings/SettingsPages.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

class SettingsFill : public ProfileTestDirectory {};

// The order matters: the expected patch list selections are positions in this vector.
const std::vector<IString> kLists = {"Numeric", "General MIDI", "Roland GS", "MT-32"};

}  // namespace

// Each page takes its keys when its application is there; an absent application, a
// missing key or a value of another form gives the control's initial value.
TEST_F(SettingsFill, PagesAsTheProfileFillsThem) {
    // Arrange and check are stored as functions, so a new case needs only a table entry and no
    // change to the loop.
    struct Case {
        const char* name;
        std::function<void(IProfile&)> arrange;
        std::function<void(const SettingsPagesStruct&)> check;
    } cases[] = {
        {"empty profile", [](IProfile&) {},
         [](const SettingsPagesStruct& p) {
             EXPECT_FALSE(p.metronome.speakers);
             EXPECT_TRUE(p.metronome.midiOut);
             EXPECT_EQ(p.metronome.waveFile, "metnome.wav");
             EXPECT_EQ(p.metronome.channel, 16);
             EXPECT_EQ(p.metronome.noteName, "C#1");
             EXPECT_EQ(p.metronome.volume, 65);
             // Patch list and range have no initial choice: without stored keys both stay
             // unselected at -1, even though kLists has entries.
             EXPECT_EQ(p.midi.patchList, -1);
             EXPECT_EQ(p.midi.range, -1);
             EXPECT_TRUE(p.autostart.mixer);
             EXPECT_FALSE(p.autostart.bars);
             EXPECT_EQ(p.audio.mode, 2);
             EXPECT_EQ(p.audio.rate, 44100);
             EXPECT_EQ(p.audio.bits, 16);
             EXPECT_EQ(p.advanced.timer, 5);
             EXPECT_EQ(p.advanced.fileFormat, "SMF");
             EXPECT_EQ(p.advanced.division, "480");
             EXPECT_FALSE(p.colors.present);
         }},
        {"metronome present",
         [](IProfile& p) {
             // These two switches are stored as text, while Playback below is an integer; the form
             // has to match the key.
             p.addOrReplaceElementWithKey("Speakers", "1", "Metronome");
             p.addOrReplaceElementWithKey("MIDI Out", "0", "Metronome");
             p.addOrReplaceElementWithKey("Note Name", "C5", "Metronome");
             p.addOrReplaceElementWithKey("MIDI Channel", 3, "Metronome");
             p.addOrReplaceElementWithKey("Playback", 1, "Metronome");
         },
         [](const SettingsPagesStruct& p) {
             EXPECT_TRUE(p.metronome.speakers);
             EXPECT_FALSE(p.metronome.midiOut);
             EXPECT_EQ(p.metronome.noteName, "C5");
             EXPECT_EQ(p.metronome.channel, 3);
             EXPECT_TRUE(p.metronome.playback);
             EXPECT_FALSE(p.metronome.record) << "missing key";
             EXPECT_EQ(p.metronome.volume, 65) << "missing key";
         }},
        {"values of another form",
         [](IProfile& p) {
             p.addOrReplaceElementWithKey("MIDI Channel", "16", "Metronome");
             // 500 does not become the nearest allowed volume; the initial 65 is used instead.
             p.addOrReplaceElementWithKey("Volume", 500, "Metronome");
             // There is no note H, so the name falls back to C#1.
             p.addOrReplaceElementWithKey("Note Name", "H9", "Metronome");
             // 100 is a proper integer but not a multiple of 24 (96 and 120 are its neighbours),
             // so it is not in the division list and 480 is shown.
             p.addOrReplaceElementWithKey("Division", 100, "Advanced");
         },
         [](const SettingsPagesStruct& p) {
             EXPECT_EQ(p.metronome.channel, 16);
             EXPECT_EQ(p.metronome.volume, 65);
             EXPECT_EQ(p.metronome.noteName, "C#1");
             EXPECT_EQ(p.advanced.division, "480");
         }},
        {"audio outside the buttons",
         [](IProfile& p) {
             p.addOrReplaceElementWithKey("Bits", 24, "Audio Recording");
             p.addOrReplaceElementWithKey("Rate", 48000, "Audio Recording");
             p.addOrReplaceElementWithKey("Mode", 0, "Audio Recording");
         },
         [](const SettingsPagesStruct& p) {
             // Integers that match no button do not give the initial 16, 44100 and 2 here. The
             // fallbacks are 8, 11025 and 1, so an absent key and an unknown value lead to
             // different selections.
             EXPECT_EQ(p.audio.bits, 8);
             EXPECT_EQ(p.audio.rate, 11025);
             EXPECT_EQ(p.audio.mode, 1);
         }},
        {"advanced",
         [](IProfile& p) {
             p.addOrReplaceElementWithKey("File Format", "MThd", "Advanced");
             p.addOrReplaceElementWithKey("Division", 96, "Advanced");
             p.addOrReplaceElementWithKey("Timer Sensitivity", 12, "Advanced");
         },
         [](const SettingsPagesStruct& p) {
             // The stored tag "MThd" is turned back into the shown name "SMF", the reverse of what
             // storing does.
             EXPECT_EQ(p.advanced.fileFormat, "SMF");
             // The division is stored as an integer but held as text on the page, in the same form
             // as the entries of divisionList.
             EXPECT_EQ(p.advanced.division, "96");
             EXPECT_EQ(p.advanced.timer, 12);
         }},
        {"native format",
         [](IProfile& p) { p.addOrReplaceElementWithKey("File Format", "KSeq", "Advanced"); },
         [](const SettingsPagesStruct& p) { EXPECT_EQ(p.advanced.fileFormat, "KSeq"); }},
        {"autostart present without the mixer key",
         [](IProfile& p) { p.addOrReplaceElementWithKey("Bars Window", 1, "Autostart"); },
         [](const SettingsPagesStruct& p) {
             EXPECT_TRUE(p.autostart.mixer) << "initial value of a missing key";
             EXPECT_TRUE(p.autostart.bars);
         }},
        {"patch names",
         [](IProfile& p) {
             p.addOrReplaceElementWithKey("Patch Type", "Roland GS", "Patch Names");
             p.addOrReplaceElementWithKey("Patch Range", 5, "Patch Names");
             p.addOrReplaceElementWithKey("Thru Channel", 9, "MIDI Thru");
         },
         [](const SettingsPagesStruct& p) {
             // "Roland GS" is the third entry of kLists, hence position 2.
             EXPECT_EQ(p.midi.patchList, 2);
             // A stored 5 selects range 1, so the number is not taken over as it stands.
             EXPECT_EQ(p.midi.range, 1);
             EXPECT_EQ(p.midi.thruChannel, 9);
             // Thru Velocity was not written although its application is present, so it reads as
             // 0.
             EXPECT_EQ(p.midi.thruVelocity, 0);
         }},
        {"patch type of another case",
         [](IProfile& p) {
             p.addOrReplaceElementWithKey("Patch Type", "general midi", "Patch Names");
         },
         [](const SettingsPagesStruct& p) {
             // List names are compared with their case, so "general midi" does not find "General
             // MIDI".
             EXPECT_EQ(p.midi.patchList, -1);
             EXPECT_EQ(p.midi.range, -1) << "missing Patch Range selects neither";
         }},
    };
    for (const auto& c : cases) {
        // The checks run inside lambdas, where a failure would not say which case it belongs to;
        // the trace adds the name.
        SCOPED_TRACE(c.name);
        // Each case gets a file named after it, so keys written by one case cannot reach the next.
        // Case names must therefore be unique and usable as file names.
        IProfile profile(IString(c.name) + ".INI");
        c.arrange(profile);
        c.check(fillSettingsPages(profile, {}, kLists));
    }
}

// The note spin lists MIDI notes 0-127 by name, and the time base 24 to 960 by 24.
TEST(SettingsLists, NoteNamesAndDivisions) {
    // The position in the list is the MIDI note number: entry 60 is C5 (5 x 12) and entry 127 is
    // G10 (10 x 12 + 7).
    const auto& notes = noteNameList();
    ASSERT_EQ(notes.size(), 128u);
    EXPECT_EQ(notes[0], "C0");
    EXPECT_EQ(notes[13], "C#1");
    EXPECT_EQ(notes[60], "C5");
    EXPECT_EQ(notes[127], "G10");
    const auto& divisions = divisionList();
    // 960 / 24 = 40 entries, with both ends included.
    ASSERT_EQ(divisions.size(), 40u);
    EXPECT_EQ(divisions.front(), "24");
    EXPECT_EQ(divisions.back(), "960");
}
