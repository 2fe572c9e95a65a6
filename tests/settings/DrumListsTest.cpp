#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "settings/DrumLists.hpp"
#include "settings/DrumMapKeys.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

class DrumLists : public ProfileTestDirectory {};

constexpr const char* kDefault = "MIDI Default Percussion List";

}  // namespace

// An empty DRUMS.INI gets the default list: keys "35" to "81" ascending, in one write, and
// a file that holds any list is left alone.
TEST_F(DrumLists, EmptyFileGetsTheDefaultListInKeyOrder) {
    IProfile drums("DRUMS.INI");
    EXPECT_TRUE(ensureDefaultDrumList(drums));
    EXPECT_EQ(drums.writeCount(), 1u);
    EXPECT_EQ(drums.applicationNames(), (std::vector<IString>{kDefault}));
    const std::vector<IString> keys = drums.keyNames(kDefault);
    ASSERT_EQ(keys.size(), 47u);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], IString(int(35 + i)));
    const std::pair<const char*, const char*> samples[] = {
        {"35", "Acoustic Bass Drum"}, {"42", "Closed High Hat"}, {"46", "Open High-Hat"},
        {"47", "Low-Mid Tom"},        {"60", "High Bongo"},      {"69", "Cabasa"},
        {"81", "Open Triangle"}};
    for (const auto& [key, name] : samples) EXPECT_EQ(drums.elementWithKey(key, kDefault), name);

    IProfile other("DRUMS.INI");
    other.deleteElementWithApplication(kDefault);
    other.addOrReplaceElementWithKey("36", "Kick", "Mine");
    EXPECT_FALSE(ensureDefaultDrumList(drums));
    EXPECT_EQ(drums.applicationNames(), (std::vector<IString>{"Mine"}));
}

// The grid shows the list SEQUENCE.INI names, else the default; a named list that is gone
// shows nothing (and does not bring the default back); keys that are no MIDI key are left out.
TEST_F(DrumLists, GridNamesFollowTheChosenList) {
    IProfile drums("DRUMS.INI");
    IProfile sequence("SEQUENCE.INI");
    std::map<int, std::string> names = gridDrumNames(drums, sequence);
    EXPECT_EQ(names.size(), 47u);
    EXPECT_EQ(names.begin()->first, 35);
    EXPECT_EQ(names.rbegin()->second, "Open Triangle");

    for (const char* key : {"36", "128", "x1", "-5"})
        drums.addOrReplaceElementWithKey(key, IString("n") + key, "Jazz Kit");
    sequence.addOrReplaceElementWithKey("Default", "Jazz Kit", "Drum Grid");
    names = gridDrumNames(drums, sequence);
    EXPECT_EQ(names, (std::map<int, std::string>{{36, "n36"}}));

    drums.deleteElementWithApplication("Jazz Kit");
    EXPECT_TRUE(gridDrumNames(drums, sequence).empty());
    drums.deleteElementWithApplication(kDefault);
    sequence.addOrReplaceElementWithKey("Default", "Gone", "Drum Grid");
    EXPECT_TRUE(gridDrumNames(drums, sequence).empty());
    // The file was empty again, so the default came back; the named list still is gone.
    EXPECT_TRUE(drums.containsApplication(kDefault));
}

// A key typed in the editor: digits alone, at most 127 (leading zeros allowed).
TEST(DrumMapKeys, KeyChecksAndNames) {
    struct Case {
        const char* key;
        DrumKeyCheck check;
        const char* name;
    } const cases[] = {
        {"", DrumKeyCheck::empty, ""},
        {"60", DrumKeyCheck::valid, "C5"},
        {"35", DrumKeyCheck::valid, "B2"},
        {"007", DrumKeyCheck::valid, "G0"},
        {"0", DrumKeyCheck::valid, "C0"},
        {"127", DrumKeyCheck::valid, "G10"},
        {"0000000000000000000127", DrumKeyCheck::valid, "G10"},
        {"128", DrumKeyCheck::outOfRange, ""},
        {"200", DrumKeyCheck::outOfRange, ""},
        {"1000", DrumKeyCheck::outOfRange, ""},
        {"99999999999999999999999", DrumKeyCheck::outOfRange, ""},
        {"12a", DrumKeyCheck::notNumeric, ""},
        {"-5", DrumKeyCheck::notNumeric, ""},
        {"+5", DrumKeyCheck::notNumeric, ""},
        {" 5", DrumKeyCheck::notNumeric, ""},
        {"5 ", DrumKeyCheck::notNumeric, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkDrumKey(c.key), c.check) << '"' << c.key << '"';
        EXPECT_EQ(drumKeyName(c.key), c.name) << '"' << c.key << '"';
    }
}
