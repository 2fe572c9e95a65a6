#pragma once
// The kind of one channel event as the event list, the add-event chooser and the event editor
// pass it between them.

#include <cstdint>

enum EditKind : std::uint8_t {
    editNote = 0,
    editAftertouch = 1,
    editController = 2,
    editPitchBend = 3,
    editProgram = 4,
    editChannelPressure = 5,
    editOther = 6  // meta events, System Exclusive, note-offs: only the time is edited
};
