/*
 * Takes port names from the profile into rows and back again. portRows pairs each slot with its
 * stored name, the test edits those names, and storePortRows puts them into "Ports". The profile
 * is closed before the file text is parsed separately, so the last checks rest on the file and not
 * on the open object.
 */
#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "platform/profile/ProfileFormat.hpp"
#include "settings/PortMapModel.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {
class PortMapModel : public ProfileTestDirectory {};
IString slot(const char* name) {
    return IString(name).leftJustify(32);
}
}  // namespace

// Rows number the slots from 1 and show the stored names; the keys written are the
// 32-character slots, trailing blanks kept, and an empty name is a value of length 0.
TEST_F(PortMapModel, RowsAndPaddedKeys) {
    {
        IProfile settings("SEQUENCE.INI");
        settings.addOrReplaceElementWithKey(slot("MPU one"), "Keys", "Ports");
        // This port is not among the slots given to portRows, so it gets no row; its key must
        // still outlive the store.
        settings.addOrReplaceElementWithKey(slot("MPU gone"), "Old", "Ports");
        auto rows = portRows({slot("MPU one"), slot("MPU two")}, settings);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].number, "1");
        EXPECT_EQ(rows[0].name, "Keys");
        EXPECT_EQ(rows[1].number, "2");
        EXPECT_EQ(rows[1].name, "");
        // One row gains a name and the other loses its own, yet both changes must share a single
        // write.
        rows[1].name = "Synth";
        rows[0].name = "";
        const unsigned long writes = settings.writeCount();
        storePortRows(settings, rows);
        EXPECT_EQ(settings.writeCount(), writes + 1);
        storePortRows(settings, {});
        EXPECT_EQ(settings.writeCount(), writes + 1) << "no rows, no write";
    }
    auto data = kestrune::profile::parseProfile(fileText("SEQUENCE.INI"), "SEQUENCE.INI");
    // The key is spelled out by hand, 7 characters plus 25 blanks making 32, so the padding is
    // checked without slot().
    const std::string two = std::string("MPU two") + std::string(25, ' ');
    ASSERT_NE(data.entry("Ports", two), nullptr);
    EXPECT_EQ(data.entry("Ports", two)->value, "Synth");
    ASSERT_NE(data.entry("Ports", slot("MPU one").str()), nullptr);
    EXPECT_EQ(data.entry("Ports", slot("MPU one").str())->value, "");
    EXPECT_NE(data.entry("Ports", slot("MPU gone").str()), nullptr) << "names of gone ports stay";
}
