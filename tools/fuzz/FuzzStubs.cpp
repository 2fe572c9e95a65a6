// What the chunk reader reaches of the MIDI subsystem, left out of the fuzz build (the
// track's grid and wrapper are null there): the real one needs a MIDI backend.

#include "platform/rtmidi/RtMidiApi.hpp"

int rtmidiSendBlock(const void*, std::uint32_t, std::uint32_t) {
    return 0;
}
