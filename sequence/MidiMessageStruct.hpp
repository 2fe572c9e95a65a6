#pragma once
// The 16-byte real-time message exchanged with the real-time MIDI subsystem and held in
// playback lists and the engine's queue. The layout is fixed: input blocks are arrays of it.

#include <cstdint>

struct MidiMessageStruct {
    std::uint32_t instance =
        0;  // the source instance a send leaves from; on input, where it came from
    std::int32_t time =
        0;  // ms of the MIDI clock on input, absolute ticks in a playback list, 0 = now
    std::int32_t track = 0;   // track number in a playback list, else 0
    std::uint8_t status = 0;  // also a meta type (0x51, 0x58, 0x59 ...) or 0x7F in playback lists
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint8_t data3 = 0;
};
static_assert(sizeof(MidiMessageStruct) == 16);
