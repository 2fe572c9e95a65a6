/*
 * Feeds damaged, partial and empty profile texts through openGuardedProfile and checks what the
 * settings readers then make of the result. Each table row is written to disk, opened, checked for
 * its message and its ".damaged" copy, and read back through the patch lists or the settings
 * pages. The rows share one directory, so each pass has to clear its files before the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mainwin/GuardedProfile.hpp"
#include "platform/profile/IProfile.hpp"
#include "settings/PatchLists.hpp"
#include "settings/SettingsPages.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {
class DamagedProfiles : public ProfileTestDirectory {};
}  // namespace

// A damaged file gives one message naming file and line, is kept beside byte for byte, and
// the pages open on their initial values; a partial or empty file gives no message and
// initial values wherever a key is missing.
TEST_F(DamagedProfiles, MessageInitialValuesAndTheFileKept) {
    struct Case {
        const char* name;
        const char* file;
        const char* content;
        const char* line;  // in the message; null: no message
    } cases[] = {
        {"garbled line", "SEQUENCE.INI",
         "#kestrune-profile 1\n[Metronome]\nVolume=#100\nthis is no key\n", "line 4"},
        {"not our header", "SEQUENCE.INI", "[Metronome]\r\nVolume=100\r\n", "line 1"},
        {"patches garbled", "PATCHES.INI", "#kestrune-profile 1\n[Mine\n", "line 2"},
        {"missing keys", "SEQUENCE.INI",
         "#kestrune-profile 1\n[Metronome]\nVolume=#100\n[Advanced]\n[Colors]\nTitle Back=#1\n",
         nullptr},
        {"empty file", "SEQUENCE.INI", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.file, c.content);
        IString problem;
        auto profile = openGuardedProfile(c.file, problem);
        ASSERT_TRUE(profile);
        const std::string kept = std::string(c.file) + ".damaged";
        if (c.line) {
            EXPECT_NE(problem.str().find(pathOf(c.file)), std::string::npos) << problem;
            EXPECT_NE(problem.str().find(c.line), std::string::npos) << problem;
            EXPECT_EQ(fileText(kept), c.content);
        } else {
            EXPECT_TRUE(problem.isEmpty()) << problem;
            EXPECT_FALSE(std::filesystem::exists(pathOf(kept)));
        }
        if (std::string(c.file) == "PATCHES.INI") {
            EXPECT_EQ(patchListNames(*profile), std::vector<IString>{"Numeric"});
        } else {
            SettingsPagesStruct pages = fillSettingsPages(*profile, {}, {"Numeric"});
            EXPECT_EQ(pages.metronome.volume, c.line || !*c.content ? 65 : 100);
            EXPECT_EQ(pages.metronome.channel, 16);
            EXPECT_EQ(pages.advanced.division, "480");
            // That row sets only "Title Back", so a present "Colors" section must still default
            // its other columns.
            EXPECT_EQ(pages.colors.pairs[GridColorSettings::no].background, kButtonBackground);
        }
        profile.reset();
        std::filesystem::remove(pathOf(c.file));
        // Rows reuse SEQUENCE.INI; a copy left by an earlier damaged row would fail the later
        // check that none exists. Removing an absent copy does not throw.
        std::filesystem::remove(pathOf(kept));
    }
}
