#pragma once
// The one header record of the sequence; whole-file reading and writing fill and use it.

#include <cstdint>

#include "platform/base/ChunkTags.hpp"
#include "platform/base/IString.hpp"
#include "sequence/MidiTables.hpp"

struct MidiFileHeader {
    std::int32_t length = 6;                    // the header chunk's length
    std::uint16_t division = kDefaultDivision;  // ticks per quarter note
    std::uint16_t format = 1;                   // Standard MIDI File format, 0 or 1
    IString id = kMidiHeaderChunkId;            // or kNativeHeaderChunkId for the native file
    std::int32_t tracks = 32;
};
