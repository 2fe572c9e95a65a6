#include <gtest/gtest.h>

#include "engine/wrapper/RealTimeMidiErrorTexts.hpp"

// Each explained code keeps its title; the others show "RTMIDI error".
TEST(RealTimeMidiErrorTexts, TitlesByCode) {
    const struct {
        int code;
        const char* title;
        std::size_t lines;
    } cases[] = {
        {7001, "Duplicate Instance Name", 3},
        {7002, "Hardware failure", 3},
        {7003, " RealTime MIDI Subsystem failure", 2},
        {7008, "There are no RTMIDI devices available", 2},
        {7013, "No default hardware node", 2},
        {7016, "RTMIDI Resource Not Available", 3},
        {7017, "Driver can only send messages", 2},
        {7018, "Driver can only receive messages", 5},
        {7004, "RTMIDI error", 1},
        {0, "RTMIDI error", 1},
    };
    for (auto c : cases) {
        RealTimeMidiErrorText text = realTimeMidiErrorText(c.code);
        EXPECT_EQ(text.title, c.title) << c.code;
        EXPECT_EQ(text.lines.size(), c.lines) << c.code;
    }
}

// An unexplained code shows "Error with RTMIDI: Error Code:" with the number right after it.
TEST(RealTimeMidiErrorTexts, OtherCodeShowsNumber) {
    RealTimeMidiErrorText text = realTimeMidiErrorText(7005);
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_EQ(text.lines[0], "Error with RTMIDI: Error Code:7005");
}

// 7018 keeps its two single-blank lines and announces that only playback remains.
TEST(RealTimeMidiErrorTexts, CanOnlyReceiveKeepsItsLayout) {
    RealTimeMidiErrorText text = realTimeMidiErrorText(7018);
    EXPECT_EQ(text.lines[2], " ");
    EXPECT_EQ(text.lines[3], " ");
    EXPECT_EQ(text.lines[4], "               You will only be able to playback sequences.");
}

// The advice speaks of Linux (no config.sys, no MPU-401 driver) and carries no old typos.
TEST(RealTimeMidiErrorTexts, AdviceFitsLinux) {
    for (int code = 7001; code <= 7018; ++code) {
        for (const IString& line : realTimeMidiErrorText(code).lines) {
            EXPECT_EQ(line.indexOf("config.sys"), 0u) << code;
            EXPECT_EQ(line.indexOf("MPU-401 driver"), 0u) << code;
            EXPECT_EQ(line.indexOf("compatable"), 0u) << code;
            EXPECT_EQ(line.indexOf("may not configured"), 0u) << code;
        }
    }
    bool namesBackendChoice = false;
    for (int code : {7008, 7013, 7017, 7018})
        for (const IString& line : realTimeMidiErrorText(code).lines)
            namesBackendChoice |= line.indexOf("KESTRUNE_MIDI") != 0;
    EXPECT_TRUE(namesBackendChoice);
}
