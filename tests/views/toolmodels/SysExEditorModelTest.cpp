/*
 * Runs the editor's text check over a table of inputs, then checks the way back from bytes to text
 * and the adding of a company's identifier. A case with a null problem must pass and give its
 * bytes; any other must fail with exactly that text.
 */
#include <gtest/gtest.h>

#include "views/SysExEditorModel.hpp"
#include "views/SysExEditorTexts.hpp"

// The editor's OK as one table: the first failed check's text, or the bytes.
TEST(SysExEditorModel, ValidateChecksInOrder) {
    // Lower case, tabs, line breaks and a single digit are accepted, and blank text passes with no
    // bytes. An early F7 gives the one-message text in "F0 01 F7 F7" but the range text in "F0 f7
    // 01 F7".
    struct Case {
        const char* text;
        const char* problem;
        SysExBytes bytes;
    } cases[] = {
        {"F0 43 10 4C 00 00 7E 00 F7", nullptr, {0xF0, 0x43, 0x10, 0x4C, 0, 0, 0x7E, 0, 0xF7}},
        {"f0 01 F7", kMustStartWithF0, {}},
        {"F0 01 f7", kMustEndWithF7, {}},
        {"F0 123 F7", kTwoCharsOnly, {}},
        {"F0 7 F7", nullptr, {0xF0, 0x07, 0xF7}},
        {"F0\t0a\nF7", nullptr, {0xF0, 0x0A, 0xF7}},
        {"F0 01 F7 F0 02 F7", kOneMessageOnly, {}},
        {"F0 F7", nullptr, {0xF0, 0xF7}},
        {"", nullptr, {}},
        {"  \n ", nullptr, {}},
        {"F0 zz F7", kMustBeHex, {}},
        {"F0 -1 F7", kMustBeHex, {}},
        {"F0 80 F7", kDataBytesRange, {}},
        {"F0 F0 F7", kDataBytesRange, {}},
        {"F0 f7 01 F7", kDataBytesRange, {}},
        {"F0 01 F7 F7", kOneMessageOnly, {}},
    };
    for (const Case& c : cases) {
        const SysExValidation result = validateSysExText(c.text);
        if (c.problem) {
            EXPECT_FALSE(result.ok) << c.text;
            EXPECT_STREQ(result.problem, c.problem) << c.text;
        } else {
            // The problem may be null here, and a null char pointer must not be streamed.
            EXPECT_TRUE(result.ok) << c.text << ": " << (result.problem ? result.problem : "");
            EXPECT_EQ(result.bytes, c.bytes) << c.text;
        }
    }
}

// Reopening shows each byte as two upper-case digits and a blank; "~Add" appends the
// chosen company's identifier.
TEST(SysExEditorModel, BytesTextAndCompanyId) {
    EXPECT_EQ(sysExBytesText({0xF0, 0x41, 0x0a, 0xF7}), "F0 41 0A F7 ");
    // Rows count from 0; index 40 leaves the text unchanged.
    EXPECT_EQ(withCompanyId("F0 ", 35), "F0 41 ");
    EXPECT_EQ(withCompanyId("", 0), "01 ");
    EXPECT_EQ(withCompanyId("F0 ", 40), "F0 ");
    // substr throws std::out_of_range for a row shorter than 20 characters.
    for (const char* row : kCompanyRowsText) EXPECT_EQ(std::string(row).substr(20, 2), "0x");
}
