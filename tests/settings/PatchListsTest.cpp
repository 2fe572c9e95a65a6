#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "settings/PatchLists.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

class PatchLists : public ProfileTestDirectory {
  protected:
    void writeList(IProfile& patches, const IString& name, const IString& first) {
        for (int n = 1; n <= 128; ++n)
            patches.addOrReplaceElementWithKey(IString(n),
                                               n == 1 ? first : IString("P") + IString(n), name);
    }
};

}  // namespace

// "Numeric" is listed first and built in; only the three default names (exactly) are
// protected from Del.
TEST_F(PatchLists, NumericFirstAndProtectedNames) {
    IProfile patches("PATCHES.INI");
    EXPECT_EQ(patchListNames(patches), (std::vector<IString>{"Numeric"}));
    writeList(patches, "General MIDI", "Acoustic Piano");
    writeList(patches, "Roland GS", "Acoustic Grand Piano");
    EXPECT_EQ(patchListNames(patches),
              (std::vector<IString>{"Numeric", "General MIDI", "Roland GS"}));
    for (const char* name : {"General MIDI", "Numeric", "MT-32"})
        EXPECT_TRUE(isProtectedPatchList(name)) << name;
    for (const char* name : {"general midi", "Roland GS", "MT-32 "})
        EXPECT_FALSE(isProtectedPatchList(name)) << name;
}

// A new list of three names saves them as keys 1-3 and "(blank)" up to 128; the 129th
// line is refused and an empty name adds nothing.
TEST_F(PatchLists, NewListSavesAllKeys) {
    IProfile patches("PATCHES.INI");
    PatchListModel model(patches, "");
    EXPECT_TRUE(model.isNewList());
    EXPECT_EQ(model.add(""), PatchListModel::AddResult::empty);
    for (const char* name : {"Piano", "Strings", "Pad"})
        EXPECT_EQ(model.add(name), PatchListModel::AddResult::added);
    EXPECT_EQ(model.lines()[1], "2 - Strings");
    EXPECT_EQ(model.save(patches, "Mine", {}), PatchListModel::SaveResult::saved);
    EXPECT_EQ(patches.numberOfKeys("Mine"), 128u);
    EXPECT_EQ(patches.elementWithKey("3", "Mine"), "Pad");
    EXPECT_EQ(patches.elementWithKey("4", "Mine"), "(blank)");
    EXPECT_EQ(patches.elementWithKey("128", "Mine"), "(blank)");
    for (int n = 4; n <= 128; ++n) model.add("x");
    EXPECT_EQ(model.add("one more"), PatchListModel::AddResult::full);
    EXPECT_EQ(model.lines().size(), 128u);
}

// An opened list: missing keys read as "(blank)", a name holding " - " is cut at the first
// one only, and Edit of line 7 writes key "7"; the save is one file write.
TEST_F(PatchLists, OpenedListEditsAndSaves) {
    IProfile patches("PATCHES.INI");
    writeList(patches, "Mine", "Lead - Bright");
    patches.addOrReplaceElementWithKey("7", "Strings", "Mine");
    patches.deleteElementWithKey("100", "Mine");
    PatchListModel model(patches, "Mine");
    EXPECT_FALSE(model.isNewList());
    ASSERT_EQ(model.lines().size(), 128u);
    EXPECT_EQ(model.lines()[0], "1 - Lead - Bright");
    EXPECT_EQ(patchNameOf(model.lines()[0]), "Lead - Bright");
    EXPECT_EQ(model.lines()[99], "100 - (blank)");
    EXPECT_EQ(patchNameOf(model.lines()[6]), "Strings");
    EXPECT_FALSE(model.replace(6, ""));
    EXPECT_FALSE(model.replace(-1, "Pad"));
    EXPECT_TRUE(model.replace(6, "Pad"));
    EXPECT_EQ(model.lines()[6], "7 - Pad");
    EXPECT_EQ(model.add("more"), PatchListModel::AddResult::full);
    const unsigned long writes = patches.writeCount();
    EXPECT_EQ(model.save(patches, "Mine",
                         [] {
                             ADD_FAILURE() << "saving under its own name asks nothing";
                             return false;
                         }),
              PatchListModel::SaveResult::saved);
    EXPECT_EQ(patches.writeCount(), writes + 1);
    EXPECT_EQ(patches.elementWithKey("7", "Mine"), "Pad");
    EXPECT_EQ(patches.elementWithKey("1", "Mine"), "Lead - Bright");
    EXPECT_EQ(patches.elementWithKey("100", "Mine"), "(blank)");
}

// Saving over another list asks first, for a new list and for a renamed one alike; No
// writes nothing. An empty title and "Numeric" are refused.
TEST_F(PatchLists, OverwriteAsksAndTitlesAreChecked) {
    IProfile patches("PATCHES.INI");
    writeList(patches, "Mine", "Old");
    writeList(patches, "Other", "Other first");
    struct Case {
        const char* opened;
        const char* title;
        bool answer;
        PatchListModel::SaveResult expected;
        bool asked;
    } cases[] = {
        {"", "Mine", false, PatchListModel::SaveResult::declined, true},
        {"Other", "Mine", false, PatchListModel::SaveResult::declined, true},
        {"", "", true, PatchListModel::SaveResult::titleMissing, false},
        {"Other", "Numeric", true, PatchListModel::SaveResult::titleNumeric, false},
        {"Other", "Mine", true, PatchListModel::SaveResult::saved, true},
    };
    for (const auto& c : cases) {
        PatchListModel model(patches, c.opened);
        model.add("New first");
        bool asked = false;
        auto result = model.save(patches, c.title, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(result, c.expected) << c.opened << " as " << c.title;
        EXPECT_EQ(asked, c.asked) << c.opened << " as " << c.title;
    }
    EXPECT_EQ(patches.elementWithKey("1", "Mine"), "Other first") << "the renamed list replaced it";
    EXPECT_TRUE(patches.containsApplication("Other")) << "the old name stays";
    EXPECT_FALSE(patches.containsApplication("Numeric"));
}
