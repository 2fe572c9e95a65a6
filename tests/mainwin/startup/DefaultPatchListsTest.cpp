/*
 * Checks how the patch name profile is filled with its default lists. buildPatchFile looks at what
 * the profile already holds: an empty one gets three lists of 128 names, while one with a list of
 * the user's own is left alone. The first test compares chosen names and then walks through every
 * key, and the second counts writes to show that nothing was touched.
 */
#include "mainwin/DefaultPatchLists.hpp"

#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

namespace {
class PatchLists : public ProfileTestDirectory {};
}  // namespace

// An empty PATCHES.INI gets the three lists, 128 keys each, with the telling rows in place
// and every name within its list's limit.
TEST_F(PatchLists, EmptyFileGetsThreeLists) {
    IProfile patches(kPatchProfileName);
    buildPatchFile(patches);
    EXPECT_EQ(patches.applicationNames(),
              (std::vector<IString>{"General MIDI", "Roland GS", "MT-32"}));
    // Keys count programs from 1, so key 1 is MIDI program 0 and key 128 is program 127.
    struct Row {
        const char* list;
        int key;
        const char* name;
    } rows[] = {
        {"General MIDI", 1, "Acoustic Piano"},
        {"General MIDI", 2, "BrtAcou Piano"},
        {"General MIDI", 5, "Elec.Piano 1"},
        {"General MIDI", 8, "Clavichord"},
        {"General MIDI", 17, "Drawbar Organ"},
        {"General MIDI", 26, "SteelAcous. Guitar"},
        {"General MIDI", 47, "Orch. Strings"},
        {"General MIDI", 81, "Lead1 Square"},
        {"General MIDI", 88, "Lead8 Bass Ld"},
        {"General MIDI", 113, "TinkerBell"},
        {"General MIDI", 128, "Gunshot"},
        {"Roland GS", 1, "Acoustic Grand Piano"},
        {"Roland GS", 5, "Rhodes Piano"},
        {"Roland GS", 6, "Chorused Piano"},
        {"Roland GS", 17, "Hammond Organ"},
        {"Roland GS", 25, "Acoustic Guitar (nylon)"},
        {"Roland GS", 47, "Orchestral Harp"},
        {"Roland GS", 83, "Lead 3 (caliope lead)"},
        {"Roland GS", 88, "Lead 8 (brass + lead)"},
        {"Roland GS", 125, "Telephone Ring"},
        {"Roland GS", 128, "Gunshot"},
        {"MT-32", 1, "Acoustic Piano 1"},
        {"MT-32", 4, "Electric Piano 1"},
        {"MT-32", 8, "Honkytonk"},
        {"MT-32", 33, "Fantasy"},
        {"MT-32", 49, "String Section 1"},
        {"MT-32", 116, "Electric Percussion 1"},
        {"MT-32", 123, "Orchestral Hit"},
        {"MT-32", 126, "One Note Jam"},
        {"MT-32", 127, "Water Bell"},
        {"MT-32", 128, "Jungle Tune"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(patches.elementWithKey(IString(r.key), r.list), r.name) << r.list << r.key;
    for (const auto& list : kDefaultPatchLists) {
        // Must stop the test on failure, because the loop below indexes the key names up to 127.
        ASSERT_EQ(patches.numberOfKeys(list.name), 128u) << list.name;
        std::vector<IString> keys = patches.keyNames(list.name);
        for (int n = 1; n <= 128; ++n) {
            // Keys come back in the order 1, 2, 3 up to 128; sorted as text, "10" would stand
            // before "2".
            EXPECT_EQ(keys[n - 1], IString(n));
            EXPECT_LE(patches.elementWithKey(IString(n), list.name).length(), list.longestName)
                << list.name << " " << n;
        }
    }
}

// One list of the user's own keeps the defaults out.
TEST_F(PatchLists, UserListBlocksTheDefaults) {
    IProfile patches(kPatchProfileName);
    // A single name in a single list is enough to count as the user's own; the list need not be
    // complete.
    patches.addOrReplaceElementWithKey("1", "My Piano", "My Synth");
    // Taken after the user's entry is stored, so that only writes made by buildPatchFile could
    // raise it.
    unsigned long writes = patches.writeCount();
    buildPatchFile(patches);
    EXPECT_EQ(patches.applicationNames(), (std::vector<IString>{"My Synth"}));
    // Equal names alone would not show a rewrite with the same contents; the unchanged count rules
    // that out too.
    EXPECT_EQ(patches.writeCount(), writes);
}
