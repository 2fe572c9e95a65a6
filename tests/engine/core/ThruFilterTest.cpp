#include "engine/core/ThruFilter.hpp"

#include <gtest/gtest.h>

#include "EngineFakes.hpp"

// The batch keeps its spacing from now on, goes from the output port, and the received
// messages stay as they came.
TEST(ThruFilter, RetimesFromNowAndLeavesTheInputUntouched) {
    const MidiMessageStruct input[] = {
        makeMessage(5000, 0x90, 60, 100, 0, 7), makeMessage(5003, 0x80, 60, 0, 0, 7),
        makeMessage(5010, 0xF8, 0, 0, 0, 7), makeMessage(4990, 0x90, 62, 1, 0, 7)};
    const MidiMessageStruct copy[4] = {input[0], input[1], input[2], input[3]};
    MidiMessageStruct out[4];
    ThruFilter thru;
    thru.pass(input, 4, out, 9000, 42);
    const std::int32_t times[] = {0, 9003, 9010, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].time, times[i]) << i;
        EXPECT_EQ(out[i].instance, 42u);
        EXPECT_EQ(input[i].time, copy[i].time);
        EXPECT_EQ(input[i].instance, copy[i].instance);
    }
}

// The channel override applies to channel messages only; the velocity override to
// note-ons with a velocity only.
TEST(ThruFilter, OverridesApplyToTheirMessagesOnly) {
    struct Case {
        int channel;
        int velocity;
        MidiMessageStruct in;
        std::uint8_t status;
        std::uint8_t data2;
    };
    const Case cases[] = {
        {2, 0, makeMessage(0, 0x93, 0x3C, 0x40), 0x91, 0x40},
        {2, 0, makeMessage(0, 0xF8), 0xF8, 0},
        {16, 0, makeMessage(0, 0xE0, 0, 64), 0xEF, 64},
        {0, 90, makeMessage(0, 0x90, 60, 40), 0x90, 90},
        {0, 90, makeMessage(0, 0x90, 60, 0), 0x90, 0},
        {0, 90, makeMessage(0, 0x80, 60, 40), 0x80, 40},
        {99, 500, makeMessage(0, 0x90, 60, 40), 0x9F, 127},  // clamped to 16 and 127
        {-3, -1, makeMessage(0, 0x95, 60, 40), 0x95, 40},    // clamped to "keep"
    };
    for (const Case& c : cases) {
        ThruFilter thru;
        thru.setOverride(c.channel, c.velocity);
        MidiMessageStruct out;
        thru.pass(&c.in, 1, &out, 0, 1);
        EXPECT_EQ(out.status, c.status) << c.channel << " " << c.velocity;
        EXPECT_EQ(out.data2, c.data2) << c.channel << " " << c.velocity;
    }
}
