/*
 * Decides by status byte how many data bytes a message carries, and accepts or refuses messages on
 * that count. The checks hold no state; the device check passes System Exclusive on and measures
 * the rest against the count.
 */
#include "platform/rtmidi/RtMidiValidation.hpp"

#include "platform/rtmidi/RtMidiResult.hpp"

int rtmidiDataByteCount(std::uint8_t status) {
    if (status < 0x80) return -1;
    // The tests run upward, so each relies on the earlier ones: 0xC5 fails here and gets 1 from
    // the next line, and the switch sees only 0xF0 and above.
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0)) return 2;
    if (status < 0xE0) return 1;
    switch (status) {
        case 0xF1:
        case 0xF3:
            return 1;
        case 0xF2:
            return 2;
        case 0xF0:
        case 0xF7:
        case 0xF4:
        case 0xF5:
            return -1;
        default:
            return 0;  // F6 and the real-time bytes F8-FF
    }
}

bool rtmidiIsWakeUp(const RtMidiMessage& message) {
    return message.status == 0 && message.data1 == 0 && message.data2 == 0 && message.data3 == 0;
}

int rtmidiCheckMessage(const RtMidiMessage& message) {
    // Must come first: status 0 counts as -1 below and would be refused.
    if (rtmidiIsWakeUp(message)) return RtMidiResult::ok;
    const int count = rtmidiDataByteCount(message.status);
    if (count < 0) return RtMidiResult::invalidMessage;
    // Only bytes the status uses are checked: C0 05 with data2 at 0x90 passes.
    if ((count >= 1 && message.data1 >= 0x80) || (count >= 2 && message.data2 >= 0x80))
        return RtMidiResult::invalidMessage;
    return RtMidiResult::ok;
}

int rtmidiCheckSysEx(const std::uint8_t* bytes, std::size_t length) {
    if (bytes == nullptr || length < 2 || bytes[0] != 0xF0 || bytes[length - 1] != 0xF7)
        return RtMidiResult::invalidMessage;
    // Stops before the closing F7; a bare F0 F7 passes.
    for (std::size_t i = 1; i + 1 < length; ++i) {
        if (bytes[i] >= 0x80) return RtMidiResult::invalidMessage;
    }
    return RtMidiResult::ok;
}

int rtmidiCheckDeviceBytes(const std::uint8_t* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) return RtMidiResult::invalidMessage;
    if (bytes[0] == 0xF0) return rtmidiCheckSysEx(bytes, length);
    const int count = rtmidiDataByteCount(bytes[0]);
    if (count < 0 || length != static_cast<std::size_t>(count) + 1)
        return RtMidiResult::invalidMessage;
    for (std::size_t i = 1; i < length; ++i) {
        if (bytes[i] >= 0x80) return RtMidiResult::invalidMessage;
    }
    return RtMidiResult::ok;
}
