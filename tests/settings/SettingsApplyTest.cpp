/*
 * Checks how the settings pages become bytes in SEQUENCE.INI and how part of them reaches the
 * colour record. Tests start from pages(), change a few fields and pass the result to
 * storeSettingsPages or copyToColorRecord. File checks go through stored(), which parses the text
 * again, and compare integers with the output of bytes(). The profile object lives in an inner
 * block that ends before the file is read.
 */
#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "platform/profile/ProfileFormat.hpp"
#include "settings/SettingsApply.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

class SettingsApply : public ProfileTestDirectory {
  protected:
    // The value's bytes as the file holds them, read without the profile class.
    std::string stored(const char* application, const char* key) {
        // The file is parsed anew on each call, so a test that stores several times sees the
        // latest state.
        auto data = kestrune::profile::parseProfile(fileText("SEQUENCE.INI"), "SEQUENCE.INI");
        const auto* entry = data.entry(application, key);
        // A marker stands for an absent key, because an empty string is also a possible stored
        // value and the two must stay apart in a failure.
        return entry ? entry->value : std::string("<missing>");
    }
    static std::string bytes(std::initializer_list<int> values) {
        std::string s;
        // Appending one char at a time keeps zero bytes, which a C string would end at; values
        // above 127 such as 0xE0 keep their bit pattern even where char is signed.
        for (int v : values) s += char(v);
        return s;
    }

    // Gives a page set with every selection made. Fields not set here keep the struct's initial
    // values, and some tests check those too, for example the timer value 5.
    SettingsPagesStruct pages() {
        SettingsPagesStruct p;
        p.connections.entries = {{"MPU a", "MPU a - Synth"}, {"MPU b", "MPU b"}};
        // Input and output are positions in entries: 0 is "MPU a", 1 is "MPU b".
        p.connections.input = 0;
        p.connections.output = 1;
        p.midi.patchLists = {"Numeric", "General MIDI"};
        p.midi.patchList = 1;
        p.midi.range = 0;
        return p;
    }
};

}  // namespace

// Texts are their bytes without a terminator, integers four bytes least significant
// first; the input entry "MPU a - Synth" stores its instance name alone.
TEST_F(SettingsApply, KeysInTheirByteForms) {
    SettingsPagesStruct p = pages();
    // The page holds the division as text, but it is stored as a number: 480 is 0x01E0, giving the
    // bytes E0 01 00 00.
    p.advanced.division = "480";
    p.advanced.fileFormat = "SMF";
    p.metronome.channel = 16;
    p.metronome.noteName = "C#1";
    p.metronome.speakers = true;
    p.metronome.midiOut = false;
    p.colors.pairs[GridColorSettings::no].foreground = 0x123456;
    {
        IProfile profile("SEQUENCE.INI");
        const unsigned long writes = profile.writeCount();
        storeSettingsPages(profile, p);
        EXPECT_EQ(profile.writeCount(), writes + 1) << "one write for all applications";
    }
    EXPECT_EQ(stored("Advanced", "Division"), bytes({0xE0, 0x01, 0x00, 0x00}));
    EXPECT_EQ(stored("Advanced", "File Format"), "MThd");
    EXPECT_EQ(stored("Advanced", "Timer Sensitivity"), bytes({5, 0, 0, 0}));
    EXPECT_EQ(stored("Connections", "Input Port"), "MPU a");
    EXPECT_EQ(stored("Connections", "Output Port"), "MPU b");
    EXPECT_EQ(stored("Metronome", "Note Name"), "C#1");
    // The note number is derived from the name: octave 1 times 12 plus 1 for C# is 13.
    EXPECT_EQ(stored("Metronome", "Note"), bytes({13, 0, 0, 0}));
    EXPECT_EQ(stored("Metronome", "MIDI Channel"), bytes({16, 0, 0, 0}));
    // The two metronome switches are stored as the text "1" or "0", unlike the Autostart switch
    // below, which is a four-byte integer.
    EXPECT_EQ(stored("Metronome", "Speakers"), "1");
    EXPECT_EQ(stored("Metronome", "MIDI Out"), "0");
    EXPECT_EQ(stored("Metronome", "Wave File"), "metnome.wav");
    // 0x123456 goes out lowest byte first, with a zero as the fourth byte.
    EXPECT_EQ(stored("Colors", "No Fore"), bytes({0x56, 0x34, 0x12, 0}));
    EXPECT_EQ(stored("Colors", "Title Back"), bytes({0xCC, 0xCC, 0xCC, 0}));
    EXPECT_EQ(stored("Autostart", "Mixer Window"), bytes({1, 0, 0, 0}));
    EXPECT_EQ(stored("Patch Names", "Patch Type"), "General MIDI");
    EXPECT_EQ(stored("Patch Names", "Patch Range"), bytes({0, 0, 0, 0}));
    // The rate was left at its initial 44100, which is 0xAC44.
    EXPECT_EQ(stored("Audio Recording", "Rate"), bytes({0x44, 0xAC, 0, 0}));
    EXPECT_EQ(stored("Audio Recording", "Mode"), bytes({2, 0, 0, 0}));
    EXPECT_EQ(stored("MIDI Thru", "Thru Velocity"), bytes({0, 0, 0, 0}));
}

// Notes by name: C5 is 60, C0 is 0; the native format is stored as its tag.
TEST_F(SettingsApply, NoteNumberAndNativeFormat) {
    struct Case {
        const char* note;
        int number;
        const char* shown;
        const char* tag;
    } cases[] = {{"C5", 60, "KSeq", "KSeq"}, {"C0", 0, "SMF", "MThd"}, {"G10", 127, "SMF", "MThd"}};
    // The cases share one file, so each store must replace the values of the case before it.
    for (const auto& c : cases) {
        SettingsPagesStruct p = pages();
        p.metronome.noteName = c.note;
        p.advanced.fileFormat = c.shown;
        {
            IProfile profile("SEQUENCE.INI");
            storeSettingsPages(profile, p);
        }
        // The highest note, G10, is 10 x 12 + 7 = 127, so one byte holds the number and the other
        // three are zero.
        EXPECT_EQ(stored("Metronome", "Note"), bytes({c.number, 0, 0, 0})) << c.note;
        EXPECT_EQ(stored("Advanced", "File Format"), c.tag);
        // The record is filled straight from the pages, without the profile, and must arrive at
        // the same tag as the file.
        GridColorSettings record;
        copyToColorRecord(p, record);
        EXPECT_EQ(record.fileFormat, c.tag);
    }
}

// An unselected port, patch list, range or sample rate keeps what the file held; the rest
// is written all the same.
TEST_F(SettingsApply, UnselectedEntriesKeepTheirKeys) {
    {
        // The old values differ from what pages() would store, so an unwanted write would show.
        IProfile profile("SEQUENCE.INI");
        profile.addOrReplaceElementWithKey("Input Port", "MPU old in", "Connections");
        profile.addOrReplaceElementWithKey("Output Port", "MPU old out", "Connections");
        profile.addOrReplaceElementWithKey("Patch Type", "Gone List", "Patch Names");
        profile.addOrReplaceElementWithKey("Patch Range", 1, "Patch Names");
        profile.addOrReplaceElementWithKey("Rate", 22050, "Audio Recording");
        SettingsPagesStruct p = pages();
        // For ports, patch list and range, -1 means no selection; for the sample rate below, 0
        // does.
        p.connections.input = p.connections.output = -1;
        p.midi.patchList = -1;
        p.midi.range = -1;
        p.audio.rate = 0;
        // A real bit depth beside the unselected rate shows that skipping is decided per key and
        // not for the whole audio page.
        p.audio.bits = 8;
        storeSettingsPages(profile, p);
    }
    EXPECT_EQ(stored("Connections", "Input Port"), "MPU old in");
    EXPECT_EQ(stored("Connections", "Output Port"), "MPU old out");
    EXPECT_EQ(stored("Patch Names", "Patch Type"), "Gone List");
    EXPECT_EQ(stored("Patch Names", "Patch Range"), bytes({1, 0, 0, 0}));
    // 22050 is 0x5622, so the seeded rate is still there.
    EXPECT_EQ(stored("Audio Recording", "Rate"), bytes({0x22, 0x56, 0, 0}));
    EXPECT_EQ(stored("Audio Recording", "Bits"), bytes({8, 0, 0, 0}));
}

// The colour record takes the pairs, the tag and the division, and keeps its flag.
TEST_F(SettingsApply, ColorRecordKeepsItsChangedFlag) {
    SettingsPagesStruct p = pages();
    // The first number of a pair is the background and the second the foreground.
    p.colors.pairs[GridColorSettings::bank] = {0x010203, 0x040506};
    p.advanced.division = "96";
    GridColorSettings record;
    // Set before the copy, so that a copy which reset the flag would be noticed.
    record.colorsChanged = 1;
    copyToColorRecord(p, record);
    EXPECT_EQ(record.pairs[GridColorSettings::bank].background, 0x010203u);
    EXPECT_EQ(record.pairs[GridColorSettings::bank].foreground, 0x040506u);
    EXPECT_EQ(record.division, 96);
    EXPECT_EQ(record.fileFormat, "MThd");
    EXPECT_EQ(record.colorsChanged, 1);
}
