#pragma once
// One message on its way through the router: a short message, or System Exclusive bytes.

#include "platform/rtmidi/RtMidiMessage.hpp"

#include <cstdint>
#include <vector>

struct RtMidiPacket {
    RtMidiHandle source = 0;
    RtMidiMessage message;            // used when `sysex` is empty
    std::vector<std::uint8_t> sysex;  // F0 ... F7 of a System Exclusive send
};
