#include "sequence/MessageValues.hpp"

#include <gtest/gtest.h>

namespace {
MidiMessageStruct tempoMessage(int a, int b, int c) {
    MidiMessageStruct message;
    message.status = 0x51;
    message.data1 = static_cast<std::uint8_t>(a);
    message.data2 = static_cast<std::uint8_t>(b);
    message.data3 = static_cast<std::uint8_t>(c);
    return message;
}
}  // namespace

// The tempo is the three data bytes, most significant first; bpm is 60000000 / tempo.
TEST(MessageValues, TempoAndBpm) {
    const struct {
        int a, b, c, tempo, bpm;
    } cases[] = {{0x07, 0xA1, 0x20, 500000, 120},
                 {0x0F, 0x42, 0x40, 1000000, 60},
                 {0x00, 0x00, 0x01, 1, 60000000},
                 {0x09, 0x3E, 0x9C, 605852, 99}};  // 99.03 truncated
    for (const auto& c : cases) {
        EXPECT_EQ(tempoFromMessage(tempoMessage(c.a, c.b, c.c)), c.tempo);
        EXPECT_EQ(bpmFromMessage(tempoMessage(c.a, c.b, c.c)), c.bpm);
    }
}

// A tempo of 0 gives 0 beats per minute instead of dividing by zero.
TEST(MessageValues, ZeroTempoGivesZeroBpm) {
    EXPECT_EQ(bpmFromMessage(tempoMessage(0, 0, 0)), 0);
}

// A pitch bend's value is msb x 128 + lsb.
TEST(MessageValues, FourteenBitValue) {
    EXPECT_EQ(fourteenBitValue(0x40, 0x00), 8192);
    EXPECT_EQ(fourteenBitValue(0x7F, 0x7F), 16383);
    EXPECT_EQ(fourteenBitValue(0, 5), 5);
}

// floatRatio is b / a, and 0 for a of 0.
TEST(MessageValues, FloatRatio) {
    EXPECT_FLOAT_EQ(floatRatio(4, 3), 0.75f);
    EXPECT_FLOAT_EQ(floatRatio(0, 3), 0.0f);
}
