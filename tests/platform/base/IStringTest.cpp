/*
 * Pins down the text class through small literal cases, each comparing one call's result with the
 * exact text or number expected. Searches, character access and substrings count positions from 1,
 * which leaves 0 free to mean "not found". Edits are mostly called on temporaries and judged by
 * what they return, so these cases also rely on the calls being chainable. No state passes between
 * the tests, so they can run in any order.
 */
#include "platform/base/IString.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/IException.hpp"

// Searches count from 1 and give 0 for "not found", from any start position.
TEST(IString, SearchesAreOneBasedAndZeroMeansNotFound) {
    // A start of 0 searches like a start of 1. In "a - b - c" the separator stands at 2 and 6, so
    // a search from 2 finds it right there, while one from 3 goes on to 6.
    struct Case {
        const char* text;
        const char* what;
        std::size_t start;
        std::size_t expected;
    } cases[] = {
        {"abcabc", "a", 1, 1},      {"abcabc", "a", 2, 4}, {"abcabc", "bc", 0, 2},
        {"abcabc", "x", 1, 0},      {"abcabc", "c", 7, 0}, {"", "a", 1, 0},
        {"abc", "", 1, 0},          {"abc", "abcd", 1, 0}, {"a - b - c", " - ", 2, 2},
        {"a - b - c", " - ", 3, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IString(c.text).indexOf(IString(c.what), c.start), c.expected)
            << '"' << c.text << "\" for \"" << c.what << "\" from " << c.start;
        // One-character needles run again through the char overload, which must agree with the
        // text overload. The empty needle has size 0 and is left out.
        if (std::string(c.what).size() == 1) {
            EXPECT_EQ(IString(c.text).indexOf(c.what[0], c.start), c.expected) << c.text;
        }
    }
    EXPECT_EQ(IString("a.b.c").lastIndexOf('.'), 4u);
    EXPECT_EQ(IString("abc").lastIndexOf('.'), 0u);
}

// charAt counts from 1 and refuses positions outside the text.
TEST(IString, CharAtRefusesPositionsOutsideTheText) {
    IString text("xyz");
    EXPECT_EQ(text.charAt(1), 'x');
    EXPECT_EQ(text.charAt(3), 'z');
    // charAt on a non-const text gives a reference, so the assignment writes into the text itself.
    text.charAt(2) = 'Y';
    EXPECT_EQ(text, "xYz");
    EXPECT_THROW(text.charAt(0), IPositionInvalid);
    EXPECT_THROW(text.charAt(4), IPositionInvalid);
    EXPECT_THROW(IString().charAt(1), IPositionInvalid);
}

// subString pads to the asked length and accepts starts past the end.
TEST(IString, SubStringPadsAndNeverReadsPastTheEnd) {
    IString text("Hello");
    EXPECT_EQ(text.subString(2), "ello");
    EXPECT_EQ(text.subString(6), "");
    EXPECT_EQ(text.subString(99), "");
    EXPECT_EQ(text.subString(2, 3), "ell");
    // Only "lo" is left from position 4, so two blanks fill the asked length of 4.
    EXPECT_EQ(text.subString(4, 4), "lo  ");
    EXPECT_EQ(text.subString(9, 2, '*'), "**");
    EXPECT_EQ(text.subString(1, 0), "");
}

// Leading numbers convert; anything else gives 0; a negative text is no unsigned number.
TEST(IString, NumberConversionTakesTheLeadingNumber) {
    EXPECT_EQ(IString("480").asInt(), 480);
    EXPECT_EQ(IString("  -12abc").asInt(), -12);
    EXPECT_EQ(IString("abc").asInt(), 0);
    EXPECT_EQ(IString("").asInt(), 0);
    EXPECT_EQ(IString("961").asUnsigned(), 961u);
    // The minus sign must give 0 here, not wrap round to a huge unsigned value.
    EXPECT_EQ(IString(" -1").asUnsigned(), 0u);
    EXPECT_DOUBLE_EQ(IString("2.5x").asDouble(), 2.5);
    EXPECT_TRUE(IString("0123").isDigits());
    EXPECT_FALSE(IString("12a").isDigits());
    EXPECT_FALSE(IString("").isDigits());
    EXPECT_TRUE(IString(" \t").isWhiteSpace());
    EXPECT_FALSE(IString(" x ").isWhiteSpace());
}

// The editing operations change the text in place as their names say.
TEST(IString, EditingOperations) {
    EXPECT_EQ(IString("  a b  ").strip(), "a b");
    EXPECT_EQ(IString("  a b  ").stripLeading(), "a b  ");
    EXPECT_EQ(IString("  a b  ").stripTrailing(), "  a b");
    EXPECT_EQ(IString("   ").strip(), "");
    EXPECT_EQ(IString("metnome.wav").upperCase(), "METNOME.WAV");
    EXPECT_EQ(IString::lowerCase("KSeq"), "kseq");
    EXPECT_EQ(IString("abcdef").remove(2, 3), "aef");
    // A count past the end is cut to what is there: only "ef" goes.
    EXPECT_EQ(IString("abcdef").remove(5, 99), "abcd");
    EXPECT_EQ(IString("abc").remove(9, 1), "abc");
    EXPECT_EQ(IString("abc").insert("XY", 0), "XYabc");
    EXPECT_EQ(IString("abc").insert("XY", 2), "abXYc");
    // The insert position is the number of characters kept in front, so 5 on a 3-character text
    // first pads with two blanks.
    EXPECT_EQ(IString("abc").insert("XY", 5), "abc  XY");
    EXPECT_EQ(IString("abcdef").overlayWith("XY", 3), "abXYef");
    EXPECT_EQ(IString("abc").overlayWith("XYZ", 2), "aXYZ");
    EXPECT_EQ(IString("a-b-c").change("-", " - "), "a - b - c");
    // Replaced text is not searched again, otherwise this change would never end.
    EXPECT_EQ(IString("aaa").change("a", "aa"), "aaaaaa");
    EXPECT_EQ(IString("abc").change("", "x"), "abc");
    EXPECT_EQ(IString("ab").leftJustify(4, '.'), "ab..");
    EXPECT_EQ(IString("abcdef").leftJustify(3), "abc");
    EXPECT_EQ(IString("ab").rightJustify(4, '0'), "00ab");
    // Right justifying cuts from the left and keeps the tail.
    EXPECT_EQ(IString("abcdef").rightJustify(3), "def");
    EXPECT_TRUE(IString("MPU-401").startsWith("MPU"));
    EXPECT_FALSE(IString("MP").startsWith("MPU"));
    EXPECT_TRUE(IString("song.KSQ").endsWith(".KSQ"));
    EXPECT_FALSE(IString("Q").endsWith(".KSQ"));
}

// Texts hold any byte, zeros included, and print as they are.
TEST(IString, HoldsEveryByteAndFormats) {
    // The explicit length 3 carries the text past its zero byte, where a plain C string would end
    // after "a".
    IString bytes("a\0b", 3);
    EXPECT_EQ(bytes.length(), 3u);
    EXPECT_EQ(bytes.charAt(2), '\0');
    EXPECT_EQ(IString::format("%.3d:%.2d:%.3d", 1, 1, 0), "001:01:000");
    EXPECT_EQ(IString(2.5), "2.5");
    std::ostringstream out;
    out << IString("x y");
    EXPECT_EQ(out.str(), "x y");
}
