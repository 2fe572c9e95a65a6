#include "platform/profile/ProfileFormat.hpp"

#include <gtest/gtest.h>

#include <random>

#include "platform/profile/IProfileErrors.hpp"

using namespace kestrune::profile;

namespace {

std::string randomBytes(std::mt19937& random, std::size_t maximum) {
    std::string bytes(random() % (maximum + 1), '\0');
    // Mostly the characters that matter to the format, some of anything.
    static const char special[] = " \\[]=#\n\r\tx0aF";
    for (char& c : bytes)
        c = random() % 2 ? special[random() % (sizeof special - 1)]
                         : static_cast<char>(random() % 256);
    return bytes;
}

}  // namespace

// The written form escapes exactly what would be lost or misread, and keeps the rest
// readable: blanks inside, integers as numbers.
TEST(ProfileFormat, WritesAReadableEscapedForm) {
    ProfileData data;
    data.set("Connections", "Input Port", "MPU-401 Virtual ", false);
    data.set("Metronome", "Wave File", "#metnome.wav", false);
    data.set("Metronome", "Note Name", std::string("C5\n\0", 4), false);
    data.set("Colors", "TName Fore", integerBytes(0x3558FB), true);
    data.set("Odd [x]", "a=b#", "back\\slash", false);
    EXPECT_EQ(formatProfile(data),
              "#kestrune-profile 1\n"
              "\n[Connections]\nInput Port=MPU-401 Virtual\\x20\n"
              "\n[Metronome]\nWave File=\\x23metnome.wav\nNote Name=C5\\x0A\\x00\n"
              "\n[Colors]\nTName Fore=#3496187\n"
              "\n[Odd \\x5Bx\\x5D]\na\\x3Db\\x23=back\\\\slash\n");
}

// Whatever the names and values, reading the written form gives the same content back.
TEST(ProfileFormat, RandomContentRoundTrips) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        ProfileData data;
        int applications = random() % 4;
        for (int a = 0; a < applications; ++a) {
            std::string application = "A" + randomBytes(random, 6);
            int keys = 1 + random() % 4;
            for (int k = 0; k < keys; ++k) {
                bool integer = random() % 3 == 0;
                std::string value =
                    integer ? integerBytes(static_cast<int>(random())) : randomBytes(random, 12);
                data.set(application, "K" + randomBytes(random, 6), value, integer);
            }
        }
        ProfileData back = parseProfile(formatProfile(data), "random");
        ASSERT_EQ(back, data) << formatProfile(data);
    }
}

// Any damage, however garbled, gives IProfileDamaged and never a crash or another error.
TEST(ProfileFormat, GarbleNeverCrashes) {
    std::mt19937 random(7);
    ProfileData data;
    data.set("Colors", "Title Back", integerBytes(0x808000), true);
    data.set("Metronome", "Wave File", "METNOME.WAV", false);
    const std::string good = formatProfile(data);
    for (int round = 0; round < 2000; ++round) {
        std::string text = good;
        int edits = 1 + random() % 4;
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    text.erase(at, 1 + random() % 5);
                    break;
                default:
                    text.insert(at, 1, "\\[]=#\n"[random() % 6]);
                    break;
            }
        }
        try {
            parseProfile(text, "garbled");
        } catch (const IProfileDamaged&) {
        }
    }
}

// Integers are four bytes, least significant first, read back as signed 32-bit numbers.
TEST(ProfileFormat, IntegerBytes) {
    EXPECT_EQ(integerBytes(480), std::string("\xE0\x01\x00\x00", 4));
    EXPECT_EQ(integerBytes(-2), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(integerFromBytes(std::string("\xFF\xFF\xFF\x7F", 4)), 0x7FFFFFFF);
    EXPECT_EQ(integerFromBytes(std::string("\x00\x00\x00\x80", 4)), -0x80000000L);
}
