#include "platform/mci/MciFormat.hpp"

#include <gtest/gtest.h>

#include "platform/mci/MciResult.hpp"

// Recording formats are 8 or 16 bits, 11025, 22050 or 44100 Hz, mono or stereo; anything
// else is refused with the code naming the first bad field.
TEST(MciFormat, OnlyTheRecorderFormatsPass) {
    struct {
        MciWaveFormatStruct format;
        unsigned long code;
    } cases[] = {
        {{8, 11025, 1}, mciSuccess},
        {{16, 44100, 2}, mciSuccess},
        {{16, 22050, 1}, mciSuccess},
        {{8, 44100, 2}, mciSuccess},
        {{24, 44100, 2}, mciInvalidBitsPerSample},
        {{0, 44100, 2}, mciInvalidBitsPerSample},
        {{16, 48000, 2}, mciInvalidSampleRate},
        {{16, 22051, 1}, mciInvalidSampleRate},
        {{16, 22050, 0}, mciInvalidChannels},
        {{16, 22050, 6}, mciInvalidChannels},
        {{12, 48000, 3}, mciInvalidBitsPerSample},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mciCheckFormat(c.format), c.code)
            << c.format.bitsPerSample << "/" << c.format.samplesPerSec << "/" << c.format.channels;
}

// Block align and bytes per second follow the format (the wave header's fields).
TEST(MciFormat, BlockAlignAndByteRate) {
    MciWaveFormatStruct mono16{16, 22050, 1}, stereo8{8, 11025, 2}, stereo16{16, 44100, 2};
    EXPECT_EQ(mono16.blockAlign(), 2u);
    EXPECT_EQ(mono16.bytesPerSecond(), 44100u);
    EXPECT_EQ(stereo8.blockAlign(), 2u);
    EXPECT_EQ(stereo8.bytesPerSecond(), 22050u);
    EXPECT_EQ(stereo16.blockAlign(), 4u);
    EXPECT_EQ(stereo16.bytesPerSecond(), 176400u);
}
