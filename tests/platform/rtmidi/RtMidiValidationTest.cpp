#include "platform/rtmidi/RtMidiValidation.hpp"

#include "platform/rtmidi/RtMidiResult.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

RtMidiMessage message(std::uint8_t status, std::uint8_t data1 = 0, std::uint8_t data2 = 0,
                      std::uint8_t data3 = 0) {
    RtMidiMessage m;
    m.instance = 0x101;
    m.status = status;
    m.data1 = data1;
    m.data2 = data2;
    m.data3 = data3;
    return m;
}

}  // namespace

// A short message is sent only with a status of 0x80 or more and data bytes below 0x80;
// bytes beyond the message's length are not part of it and are not judged.
TEST(RtMidiValidation, ShortMessagesNeedStatusAndSevenBitData) {
    const struct {
        RtMidiMessage message;
        int expected;
    } cases[] = {
        {message(0x90, 60, 100), RtMidiResult::ok},
        {message(0x90, 0x80, 100), RtMidiResult::invalidMessage},
        {message(0x90, 60, 0xFF), RtMidiResult::invalidMessage},
        {message(0xC0, 5, 0xFF), RtMidiResult::ok},  // program change has one data byte
        {message(0xC0, 0x85), RtMidiResult::invalidMessage},
        {message(0xD3, 0x7F, 0x80), RtMidiResult::ok},
        {message(0xE0, 0, 0x80), RtMidiResult::invalidMessage},
        {message(0x7F, 1, 2), RtMidiResult::invalidMessage},  // running status is never sent
        {message(0x40), RtMidiResult::invalidMessage},
        {message(0xF0), RtMidiResult::invalidMessage},  // System Exclusive has its own send
        {message(0xF7), RtMidiResult::invalidMessage},
        {message(0xF4), RtMidiResult::invalidMessage},
        {message(0xF2, 0x10, 0x90), RtMidiResult::invalidMessage},
        {message(0xF8, 0x99, 0x99), RtMidiResult::ok},  // real-time bytes have no data
        {message(0xFF), RtMidiResult::ok},
        {message(0, 0, 0, 0), RtMidiResult::ok},  // the empty wake-up message
        {message(0, 0, 0, 1), RtMidiResult::invalidMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << int(c.message.status) << " "
                                          << int(c.message.data1) << " " << int(c.message.data2));
        EXPECT_EQ(rtmidiCheckMessage(c.message), c.expected);
    }
}

// System Exclusive runs from F0 to F7 with only 7-bit bytes between.
TEST(RtMidiValidation, SysExMustRunFromF0ToF7) {
    const struct {
        std::vector<std::uint8_t> bytes;
        int expected;
    } cases[] = {
        {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, RtMidiResult::ok},
        {{0xF0, 0xF7}, RtMidiResult::ok},
        {{0xF0}, RtMidiResult::invalidMessage},
        {{0xF0, 0x43, 0x10}, RtMidiResult::invalidMessage},
        {{0x43, 0x10, 0xF7}, RtMidiResult::invalidMessage},
        {{0xF0, 0x43, 0x90, 0xF7}, RtMidiResult::invalidMessage},
        {{0xF0, 0xF7, 0x01, 0xF7}, RtMidiResult::invalidMessage},
        {{}, RtMidiResult::invalidMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(rtmidiCheckSysEx(c.bytes.data(), c.bytes.size()), c.expected);
    }
}

// Bytes from a device must form exactly one message of the length its status gives.
TEST(RtMidiValidation, DeviceBytesAreOneWholeMessage) {
    const struct {
        std::vector<std::uint8_t> bytes;
        int expected;
    } cases[] = {
        {{0x90, 60, 100}, RtMidiResult::ok},
        {{0x90, 60}, RtMidiResult::invalidMessage},
        {{0x90, 60, 100, 7}, RtMidiResult::invalidMessage},
        {{0xC2, 9}, RtMidiResult::ok},
        {{0xF8}, RtMidiResult::ok},
        {{60, 100}, RtMidiResult::invalidMessage},
        {{0xF0, 1, 2, 0xF7}, RtMidiResult::ok},
        {{}, RtMidiResult::invalidMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(rtmidiCheckDeviceBytes(c.bytes.data(), c.bytes.size()), c.expected);
    }
}
