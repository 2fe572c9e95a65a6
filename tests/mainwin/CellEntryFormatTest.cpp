/*
 * Checks CellEntryFormat, which decides how typed characters and finished text fit a field's
 * format, without opening a window. Two tables drive most of the work: one row describes a field
 * and a keystroke or a finished text, and a loop builds a fresh format for that row and compares
 * the answers, so no row depends on an earlier one. The remaining tests cover the decimals flags,
 * the cutting of text to the field length and the removal of trailing blanks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mainwin/CellEntryFormat.hpp"

using namespace CellEntryFlag;

namespace {

// One keystroke: the field's set-up and content, the key typed at pos, then the three answers
// expected from filterCharacter.
struct KeyCase {
    const char* name;
    unsigned length;
    int flags;
    const char* templateText;
    const char* fieldText;
    // Counted from 0, so 2 in "12" is the place after the last character.
    std::size_t pos;
    const char* key;
    // Independent of newText: a 5 typed after "1234" passes while the text becomes "1234.", but a
    // point typed after "12" is swallowed because " 12." already contains it.
    bool swallowed;
    const char* newText;  // null: the text stays
    // 0 means nothing is reposted. A lower-case q is swallowed and Q comes back here to be sent in
    // its place.
    char repost;
};

// Padding leaves room for the decimals: with length 6 and two decimals, the part up to the point
// takes 6 - 2 = 4 characters, so "12" becomes " 12.".
const KeyCase keyCases[] = {
    {"digit passes", 3, digits, nullptr, "", 0, "1", false, nullptr, 0},
    {"digit 7 passes", 3, digits, nullptr, "12", 2, "7", false, nullptr, 0},
    {"letter swallowed", 3, digits, nullptr, "1", 1, "a", true, nullptr, 0},
    {"minus swallowed", 3, digits, nullptr, "", 0, "-", true, nullptr, 0},
    {"backspace passes", 3, digits, nullptr, "12", 2, "\b", false, nullptr, 0},
    {"tab passes", 3, digits, nullptr, "12", 2, "\t", false, nullptr, 0},
    {"two characters swallowed", 3, digits, nullptr, "", 0, "12", true, nullptr, 0},
    {"no flags pass all", 5, 0, nullptr, "", 0, "x", false, nullptr, 0},
    {"lower case reposted", 5, upperCase, nullptr, "", 0, "q", true, nullptr, 'Q'},
    {"upper case passes", 5, upperCase, nullptr, "", 0, "Q", false, nullptr, 0},
    {"sign passes upper case", 5, upperCase, nullptr, "", 0, "-", false, nullptr, 0},
    {"number digit passes", 6, twoDecimals, nullptr, "1", 1, "2", false, nullptr, 0},
    {"number point placed", 6, twoDecimals, nullptr, "1234", 4, "5", false, "1234.", 0},
    {"number letter swallowed", 6, twoDecimals, nullptr, "1", 1, "x", true, nullptr, 0},
    {"template point pads", 6, twoDecimals, "######", "12", 2, ".", true, " 12.", 0},
    {"template second point", 6, twoDecimals, "######", " 12.", 4, ".", true, nullptr, 0},
    {"template number empties at 0", 6, twoDecimals, "######", "99", 0, "5", false, "", 0},
    {"template digit place", 4, templateMode, "##*#", "1", 1, "5", false, nullptr, 0},
    {"template letter at digit place", 4, templateMode, "##*#", "1", 1, "x", true, nullptr, 0},
    {"template letter place", 4, templateMode, "##*#", "12", 2, "x", false, nullptr, 0},
    {"template digit at letter place", 4, templateMode, "##*#", "12", 2, "3", true, nullptr, 0},
    {"template literal put in", 5, templateMode, "##-##", "12", 2, "3", false, "12-", 0},
    {"template two literals", 4, templateMode, "#--#", "1", 1, "3", true, "1-", 0},
    {"past the template", 6, templateMode, "##", "12", 2, "3", true, nullptr, 0},
    {"time colon pads", 5, timeField, "##:##", "12", 2, ":", true, "12:", 0},
    {"time colon pads short", 5, timeField, "##:##", "7", 1, ":", true, " 7:", 0},
    {"time tens 6 swallowed", 5, timeField, "###", "12:", 3, "6", true, nullptr, 0},
    {"time tens 5 passes", 5, timeField, "####", "12:", 3, "5", false, nullptr, 0},
};

}  // namespace

// Each typed character passes, is swallowed, changes the text or is reposted as the
// field's format flags and template say.
TEST(CellEntryFormat, FilterCharacterTable) {
    for (const KeyCase& c : keyCases) {
        CellEntryFormat format(c.length, c.flags, c.templateText);
        auto result = format.filterCharacter(c.key, c.fieldText, c.pos);
        EXPECT_EQ(result.swallow, c.swallowed) << c.name;
        if (c.newText) {
            // The assertion ends the test here when no text came back, since the next line
            // dereferences the optional.
            ASSERT_TRUE(result.newText.has_value()) << c.name;
            EXPECT_EQ(*result.newText, c.newText) << c.name;
        } else {
            EXPECT_FALSE(result.newText.has_value()) << c.name;
        }
        EXPECT_EQ(result.repost, c.repost) << c.name;
    }
}

namespace {

// A field's text as the user leaves it, and what completeDecimals should make of it.
struct CompleteCase {
    unsigned length;
    int flags;
    const char* text;
    const char* completed;  // null: unchanged
};

// Results fill the field length: "1" with three decimals in 8 characters becomes "   1.000".
// Trailing blanks are not counted, and a text that already has its point, such as "3.5", stays as
// it is even with fewer decimals than the flag asks for.
const CompleteCase completeCases[] = {
    {6, twoDecimals, "12", " 12.00"},
    {6, twoDecimals, "3.5", nullptr},
    {6, twoDecimals, "", nullptr},
    {6, oneDecimal, "7", "   7.0"},
    {8, threeDecimals | oneDecimal, "1", "   1.000"},
    {6, twoDecimals, "12  ", " 12.00"},
    {5, timeField, "7", " 7:00"},
    {5, timeField, "12:30", nullptr},
    {5, timeField, "", nullptr},
    {3, digits, "12", nullptr},
};

}  // namespace

// Leaving a number field adds the decimals, leaving a time field ":00", padded on the left.
TEST(CellEntryFormat, CompleteDecimalsTable) {
    for (const CompleteCase& c : completeCases) {
        CellEntryFormat format(c.length, c.flags, nullptr);
        auto result = format.completeDecimals(c.text);
        if (c.completed) {
            ASSERT_TRUE(result.has_value()) << c.text;
            EXPECT_EQ(*result, c.completed) << c.text;
        } else {
            EXPECT_FALSE(result.has_value()) << c.text;
        }
    }
}

// The highest decimals flag wins.
TEST(CellEntryFormat, DecimalsFromFlags) {
    EXPECT_EQ(CellEntryFormat::decimalsFor(0), 0);
    EXPECT_EQ(CellEntryFormat::decimalsFor(oneDecimal), 1);
    EXPECT_EQ(CellEntryFormat::decimalsFor(oneDecimal | twoDecimals), 2);
    // The flags do not add up: one and three decimals together give 3, not 4.
    EXPECT_EQ(CellEntryFormat::decimalsFor(oneDecimal | threeDecimals), 3);
}

// An initial text or setText longer than the buffer is cut to the length, never written past it.
TEST(CellEntryFormat, TextIsCutToTheBuffer) {
    const std::string longText(200, '#');
    CellEntryFormat format(3, digits, longText.c_str());
    EXPECT_EQ(format.buffer(), "###");
    // Only digits was passed in; giving an initial text adds templateMode.
    EXPECT_EQ(format.flags(), digits | templateMode);
    format.setText("##:##", timeField);
    // The length stays 3 from the constructor, so the five-character template loses its last two
    // places.
    EXPECT_EQ(format.buffer(), "##:");
    // setText replaces the earlier flags, so digits is gone, and templateMode is added again.
    EXPECT_EQ(format.flags(), timeField | templateMode);
    // With a null text templateMode stays off.
    CellEntryFormat noText(3, digits, nullptr);
    EXPECT_EQ(noText.flags(), digits);
}

// stripTrailingBlanks cuts the blanks at the end; an all-blank string becomes empty.
TEST(CellEntryFormat, StripTrailingBlanks) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"12  ", "12"}, {"   ", ""}, {"", ""}, {" a b ", " a b"}};
    for (auto c : cases) {
        // stripTrailingBlanks works in place, so the literal is copied to a writable array; the
        // longest input needs 5 characters plus the terminator.
        char buffer[16];
        std::strcpy(buffer, c.in);
        CellEntryFormat::stripTrailingBlanks(buffer);
        EXPECT_STREQ(buffer, c.out) << '"' << c.in << '"';
    }
}
