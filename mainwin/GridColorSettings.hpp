#pragma once
// The colours of the track grid's columns and the settings record the main window shares
// with the settings notebook. Colours are 0x00RRGGBB.

#include <cstdint>

#include "platform/base/ChunkTags.hpp"
#include "platform/base/IString.hpp"
#include "sequence/MidiTables.hpp"

struct GridColorPairStruct {
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t foreground = 0x000000;
};

struct GridColorSettings {
    // The pairs in the order the profile keeps them.
    enum Pair { title, no, punch, tName, channel, bank, trans, mute, loop, port, vol, pairCount };

    GridColorPairStruct pairs[pairCount];
    int colorsChanged = 0;
    IString fileFormat = kMidiHeaderChunkId;
    int division = kDefaultDivision;
};
