#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "settings/ColorPage.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

class ColorPageTest : public ProfileTestDirectory {};

ColorsPageStruct colorsWithTitle(std::uint32_t back, std::uint32_t fore) {
    ColorsPageStruct colors;
    colors.present = true;
    colors.pairs[GridColorSettings::title] = {back, fore};
    return colors;
}

}  // namespace

// The spins open on the Title background: 0x808000 is red 128, green 128, blue 0;
// without "Colors" they show 0 whatever the buttons hold.
TEST_F(ColorPageTest, OpensOnTheTitleBackground) {
    int changed = 0;
    ColorPage page(colorsWithTitle(0x808000, 0), &changed);
    EXPECT_EQ(page.current().red, 128);
    EXPECT_EQ(page.current().green, 128);
    EXPECT_EQ(page.current().blue, 0);
    EXPECT_EQ(page.current().value(), 0x808000u);
    ColorPage empty(ColorsPageStruct{}, &changed);
    EXPECT_EQ(empty.current().value(), 0u);
    EXPECT_EQ(changed, 0);
}

// A column and the switch load the colour they name; a spin change paints the selected
// column's background or foreground and sets the record's flag.
TEST_F(ColorPageTest, SpinsPaintTheSelectedColumn) {
    int changed = 0;
    ColorsPageStruct colors = colorsWithTitle(0x808000, 0x0000FF);
    colors.pairs[GridColorSettings::bank] = {0x111111, 0x222222};
    ColorPage page(colors, &changed);
    EXPECT_EQ(page.editBackground(false).value(), 0x0000FFu) << "Title's foreground";
    EXPECT_EQ(page.selectColumn(GridColorSettings::bank).value(), 0x222222u);
    RgbStruct red = page.current();
    red.red = 255;
    page.spinsChanged(red);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(page.colors().pairs[GridColorSettings::bank].foreground, 0xFF2222u);
    EXPECT_EQ(page.colors().pairs[GridColorSettings::bank].background, 0x111111u);
    EXPECT_EQ(page.editBackground(true).value(), 0x111111u);
    // A wheel pick of 1193046 sets red 18, green 52, blue 86.
    RgbStruct picked = RgbStruct::of(1193046);
    EXPECT_EQ(picked.red, 18);
    EXPECT_EQ(picked.green, 52);
    EXPECT_EQ(picked.blue, 86);
    page.spinsChanged(picked);
    EXPECT_EQ(page.colors().pairs[GridColorSettings::bank].background, 1193046u);
}

// "Port Fore" and "Port Back" may be missing: the Port button keeps its default colours
// while the others are read.
TEST_F(ColorPageTest, MissingPortKeysKeepTheButtonsDefault) {
    IProfile profile("SEQUENCE.INI");
    const char* prefixes[] = {"Title", "No",    "Punch", "TName", "Channel",
                              "Bank",  "Trans", "Mute",  "Loop",  "Vol"};
    long value = 0x010101;
    for (const char* prefix : prefixes) {
        profile.addOrReplaceElementWithKey(IString(prefix) + " Fore", value, "Colors");
        profile.addOrReplaceElementWithKey(IString(prefix) + " Back", value + 1, "Colors");
        value += 0x010101;
    }
    ColorsPageStruct colors = readColorsPage(profile);
    EXPECT_TRUE(colors.present);
    EXPECT_EQ(colors.pairs[GridColorSettings::port].background, kButtonBackground);
    EXPECT_EQ(colors.pairs[GridColorSettings::port].foreground, kButtonForeground);
    EXPECT_EQ(colors.pairs[GridColorSettings::title].foreground, 0x010101u);
    EXPECT_EQ(colors.pairs[GridColorSettings::vol].background, 0x0A0A0Bu);
}
