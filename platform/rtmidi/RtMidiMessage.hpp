#pragma once
// The records that travel through the subsystem. Send and retrieve work on blocks of
// 16-byte messages; the program's own message record has the same layout.

#include <cstddef>
#include <cstdint>

using RtMidiHandle = std::uint32_t;

struct RtMidiMessage {
    RtMidiHandle instance =
        0;                  // source: the instance it leaves when sent, where it came from on input
    std::int32_t time = 0;  // ms of the subsystem clock; 0 when sending means at once
    std::int32_t track = 0;  // passed along untouched
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint8_t data3 = 0;
};
static_assert(sizeof(RtMidiMessage) == 16);
static_assert(offsetof(RtMidiMessage, time) == 4 && offsetof(RtMidiMessage, track) == 8);
static_assert(offsetof(RtMidiMessage, status) == 12 && offsetof(RtMidiMessage, data3) == 15);

// A System Exclusive send is this header followed by the bytes F0 ... F7.
struct RtMidiSysExHeader {
    RtMidiHandle instance = 0;  // source instance
    std::int32_t time = 0;      // 0 = at once
    std::int32_t track = 0;     // 0
};
static_assert(sizeof(RtMidiSysExHeader) == 12);

constexpr std::size_t rtmidiMessageBytes = sizeof(RtMidiMessage);
constexpr std::size_t rtmidiSysExHeaderBytes = sizeof(RtMidiSysExHeader);
