/*
 * Checks how the program's start reads its settings profile and which defaults it uses where keys
 * are missing. Most tests put keys into an IProfile, directly or through writeFirstRunSettings,
 * then call readStartupSettings and compare the struct it returns. That call can also write: a
 * Division out of range is corrected in the profile itself. The last test goes through
 * openGuardedProfile, which must deliver a usable profile even when the file cannot be parsed.
 */
#include "mainwin/StartupSettings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "mainwin/GuardedProfile.hpp"
#include "platform/profile/IProfile.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

namespace {

// Adds nothing of its own; it gives the tests their suite name on top of the shared profile
// fixture.
class StartupSettings : public ProfileTestDirectory {};

constexpr int kScreenHeight = 1024;

}  // namespace

// The frame's place: stored keys win, else the compact or the normal default; 800 pixels
// is compact, 801 is not.
TEST_F(StartupSettings, PlacementFollowsProfileAndScreen) {
    // The expected rectangle is written as left, bottom, right, top. On an 801 by 600 screen the
    // normal default is 692 wide and 618 high and hangs from the top edge, so its bottom is 600 -
    // 618 = -18. The compact one is 700 high, which puts the bottom at -100.
    struct Case {
        const char* name;
        std::function<void(IProfile&)> arrange;
        ISize screen;
        IRectangle expected;
    } cases[] = {
        {"normal", [](IProfile&) {}, {801, 600}, {30, 600 - 618, 722, 600}},
        {"compact", [](IProfile&) {}, {800, 600}, {30, 600 - 700, 722, 600}},
        {"stored",
         [](IProfile& p) {
             // The stored size is added to the stored position: 100 + 627 gives the right edge 727
             // and 50 + 568 the top edge 618.
             p.addOrReplaceElementWithKey("XValue", 100, "WindowPos");
             p.addOrReplaceElementWithKey("YValue", 50, "WindowPos");
             p.addOrReplaceElementWithKey("Width", 627, "WindowSize");
             p.addOrReplaceElementWithKey("Height", 568, "WindowSize");
         },
         {1280, 1024},
         {100, 50, 727, 618}},
        {"position without size",
         [](IProfile& p) {
             // A position alone is kept and takes the normal size: 7 + 692 = 699 and 8 + 618 =
             // 626. In the last case YValue is missing as well, and then the stored XValue is
             // dropped too and the whole default applies.
             p.addOrReplaceElementWithKey("XValue", 7, "WindowPos");
             p.addOrReplaceElementWithKey("YValue", 8, "WindowPos");
         },
         {1280, 1024},
         {7, 8, 699, 626}},
        {"position missing a key",
         [](IProfile& p) { p.addOrReplaceElementWithKey("XValue", 7, "WindowPos"); },
         {1280, 1024},
         {30, 1024 - 618, 722, 1024}},
    };
    for (const auto& c : cases) {
        // Each case has a profile named after it, so keys arranged for one are not found by the
        // next.
        IProfile profile(c.name + std::string(".INI"));
        c.arrange(profile);
        IRectangle r = mainWindowPlacement(profile, c.screen);
        EXPECT_EQ(r.left(), c.expected.left()) << c.name;
        EXPECT_EQ(r.bottom(), c.expected.bottom()) << c.name;
        EXPECT_EQ(r.width(), c.expected.width()) << c.name;
        EXPECT_EQ(r.height(), c.expected.height()) << c.name;
    }
}

// The first run writes what the next start reads: its colours, ports, and a smaller window.
TEST_F(StartupSettings, FirstRunWritesWhatTheNextStartReads) {
    IProfile profile(kSettingsProfileName);
    ASSERT_TRUE(isFirstRun(profile));
    // The port name is padded with blanks, and the check after the read expects it back with the
    // blanks kept.
    writeFirstRunSettings(profile, "MPU-401 Virtual                 ", kScreenHeight);
    EXPECT_FALSE(isFirstRun(profile));
    // The vectors are compared in order, so the order in which the applications are written
    // matters too.
    EXPECT_EQ(profile.applicationNames(),
              (std::vector<IString>{"Connections", "Patch Names", "WindowPos", "WindowSize",
                                    "Metronome", "Colors"}));
    EXPECT_EQ(profile.numberOfKeys("Colors"), 22u);
    // With a screen height of 1024 the bottom is 436. The size stored here, 627 by 568, is smaller
    // than the 692 by 618 used when nothing is stored.
    EXPECT_EQ(profile.integerWithKey("YValue", "WindowPos"), kScreenHeight - 588);
    EXPECT_EQ(profile.integerWithKey("Width", "WindowSize"), 627);
    EXPECT_EQ(profile.integerWithKey("Height", "WindowSize"), 568);
    EXPECT_EQ(profile.integerWithKey("TName Fore", "Colors"), 0x3558FB);
    EXPECT_EQ(profile.integerWithKey("Title Back", "Colors"), 0x808000);

    StartupSettingsStruct s = readStartupSettings(profile, kScreenHeight, false);
    EXPECT_EQ(s.inputPortName, "MPU-401 Virtual                 ");
    EXPECT_EQ(s.colors.pairs[GridColorSettings::vol].foreground, 0xF70600u);
    EXPECT_EQ(s.colors.pairs[GridColorSettings::port].background, 0xFFFFFFu);
    // Drum Grid is not in the list of applications compared above, so this key got there through
    // readStartupSettings.
    EXPECT_EQ(profile.elementWithKey("Default", "Drum Grid"), "MIDI Default Percussion List");
    // No MixerPos was written, so the mixer takes its default place at the top of the screen:
    // bottom 1024 - 583 = 441, with the same 808 by 583 size that a stored position gets.
    EXPECT_EQ(s.mixerRectangle, IRectangle(1, kScreenHeight - 583, 809, kScreenHeight));
}

// Without MIDI instances both ports hold "None Available".
TEST_F(StartupSettings, FirstRunWithoutInstances) {
    IProfile profile(kSettingsProfileName);
    // An empty instance name is how the caller says that there are no MIDI instances.
    writeFirstRunSettings(profile, "", kScreenHeight);
    EXPECT_EQ(profile.elementWithKey("Input Port", "Connections"), "None Available");
    EXPECT_EQ(profile.elementWithKey("Output Port", "Connections"), "None Available");
}

// A present application missing keys never stops the start: each key has its default.
TEST_F(StartupSettings, PartialApplicationsReadTheirDefaults) {
    IProfile profile(kSettingsProfileName);
    // Each application below exists but lacks some of its keys, so a reader that trusted the
    // application's presence would ask for keys that are not there.
    profile.addOrReplaceElementWithKey("Punch Back", 0x112233, "Colors");
    profile.addOrReplaceElementWithKey("XValue", 5, "MixerPos");
    profile.addOrReplaceElementWithKey("YValue", 6, "MixerPos");
    profile.addOrReplaceElementWithKey("Note", 42, "Metronome");
    profile.addOrReplaceElementWithKey("Thru Channel", 3, "MIDI Thru");
    profile.addOrReplaceElementWithKey("Bars Window", 1, "Autostart");
    profile.addOrReplaceElementWithKey("Input Port", "MPU x", "Connections");
    StartupSettingsStruct s;
    ASSERT_NO_THROW(s = readStartupSettings(profile, kScreenHeight, isFirstRun(profile)));
    EXPECT_FALSE(s.firstRun);
    EXPECT_EQ(s.colors.pairs[GridColorSettings::punch].background, 0x112233u);
    EXPECT_EQ(s.colors.pairs[GridColorSettings::title].background, 0x808000u);
    // Only the position is stored; the size is fixed, so the right edge is 813 and the top edge
    // 589.
    EXPECT_EQ(s.mixerRectangle, IRectangle(5, 6, 5 + 808, 6 + 583));
    EXPECT_EQ(s.metronome.note, 42);
    EXPECT_EQ(s.metronome.channel, 16);
    EXPECT_EQ(s.metronome.midiOut, "1");
    // present says that the application exists, not that it is complete, so velocity still falls
    // back to 0.
    EXPECT_TRUE(s.thru.present);
    EXPECT_EQ(s.thru.velocity, 0u);
    EXPECT_TRUE(s.autostart.present);
    EXPECT_EQ(s.autostart.bars, 1);
    EXPECT_EQ(s.autostart.mixer, 0);
    EXPECT_EQ(s.inputPortName, "MPU x");
    // A missing port key reads as N/A, which differs from the None Available that a first run
    // writes.
    EXPECT_EQ(s.outputPortName, "N/A");
}

// A Division outside 1-960 becomes 480 and is written back; a timer interval of 0 or less
// gives 5 ms.
TEST_F(StartupSettings, AdvancedValuesAreChecked) {
    // 960 is the last Division accepted and 961 the first replaced. The last row shows that 1 is
    // accepted and that a long interval such as 20 is left alone.
    struct Case {
        long division, timer;
        int expectedDivision, expectedTimer;
        bool rewritten;
    } cases[] = {
        {960, 1, 960, 1, false}, {961, 5, 480, 5, true}, {0, 0, 480, 5, true},
        {-1, -3, 480, 5, true},  {1, 20, 1, 20, false},
    };
    for (const auto& c : cases) {
        // The rows share one profile name. Both numbers are replaced before the read, so values
        // left by an earlier row do not affect the result.
        IProfile profile(kSettingsProfileName);
        profile.addOrReplaceElementWithKey("Division", c.division, "Advanced");
        profile.addOrReplaceElementWithKey("Timer Sensitivity", c.timer, "Advanced");
        profile.addOrReplaceElementWithKey("File Format", "KSeq", "Advanced");
        // The first-run flag is true here, yet the Advanced keys are still read.
        StartupSettingsStruct s = readStartupSettings(profile, kScreenHeight, true);
        EXPECT_EQ(s.advanced.division, c.expectedDivision) << c.division;
        EXPECT_EQ(s.advanced.timerInterval, c.expectedTimer) << c.timer;
        EXPECT_EQ(s.colors.fileFormat, "KSeq");
        // Asks the profile, not the struct: 961 must have become 480 there, while 960 and 1 stay
        // as stored.
        EXPECT_EQ(profile.integerWithKey("Division", "Advanced"), c.rewritten ? 480 : c.division);
    }
}

// History keys for 1 and 3 fill entries 0 and 2 only.
TEST_F(StartupSettings, HistoryKeepsItsNumbers) {
    IProfile profile(kSettingsProfileName);
    writeFirstRunSettings(profile, "", kScreenHeight);
    // The entry is the key's number less one. The gap at File2 stays an empty entry and later
    // files do not move up.
    profile.addOrReplaceElementWithKey("File1", "/music/a.mid", "File History");
    profile.addOrReplaceElementWithKey("File3", "/music/c.ksq", "File History");
    StartupSettingsStruct s = readStartupSettings(profile, kScreenHeight, false);
    EXPECT_EQ(s.history[0], "/music/a.mid");
    EXPECT_EQ(s.history[1], "");
    EXPECT_EQ(s.history[2], "/music/c.ksq");
}

// A damaged profile is kept beside under another name, named with its line in one message,
// and an empty profile (a first run) takes its place; a second one does not overwrite the first.
TEST_F(StartupSettings, DamagedProfileIsKeptAside) {
    // The second round meets the copy kept by the first, so the new one must take the name ending
    // in .damaged-2.
    for (int round = 1; round <= 2; ++round) {
        writeFile(kSettingsProfileName, "#kestrune-profile 1\n[Colors]\nno equals sign\n");
        IString problem;
        auto profile = openGuardedProfile(kSettingsProfileName, problem);
        EXPECT_TRUE(isFirstRun(*profile));
        EXPECT_NE(problem.str().find(pathOf(kSettingsProfileName)), std::string::npos) << problem;
        EXPECT_NE(problem.str().find("line 3"), std::string::npos) << problem;
        std::string kept = round == 1 ? ".damaged" : ".damaged-2";
        EXPECT_NE(problem.str().find(kSettingsProfileName + kept), std::string::npos);
        EXPECT_EQ(fileText(kSettingsProfileName + kept),
                  "#kestrune-profile 1\n[Colors]\nno equals sign\n");
        // The profile object is let go before its file is removed, so the next round starts from
        // the damaged text it writes itself.
        profile.reset();
        std::filesystem::remove(pathOf(kSettingsProfileName));
    }
    // After the last round the file is gone. A missing profile is not a problem to report, so the
    // message stays empty.
    IString problem;
    openGuardedProfile(kSettingsProfileName, problem);
    EXPECT_TRUE(problem.isEmpty());
}
