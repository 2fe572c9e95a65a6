#pragma once
// One message on its way through the router: a short message, or System Exclusive bytes.

#include "platform/rtmidi/RtMidiMessage.hpp"

#include <cstdint>
#include <vector>

// Who a delivery is for. A timed message may go to the devices ahead of its time (the
// backend's output lead) and to the program's instances at its time.
enum class RtMidiDelivery : std::uint8_t { everyone, devices, instances };

struct RtMidiPacket {
    RtMidiHandle source = 0;
    RtMidiDelivery part = RtMidiDelivery::everyone;
    std::int64_t dueNs = 0;  // clock time (ns) it is meant for; 0 with a send at once
    // Sends of a group other than 0 can be withdrawn until they leave; `generation` is
    // the group's withdrawal count when it was sent.
    std::uint32_t group = 0;
    std::uint32_t generation = 0;
    RtMidiMessage message;            // used when `sysex` is empty
    std::vector<std::uint8_t> sysex;  // F0 ... F7 of a System Exclusive send
};
