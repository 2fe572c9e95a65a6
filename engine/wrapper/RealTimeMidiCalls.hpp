#pragma once
// The subsystem's calls that the engine and the windows make themselves, on the
// program's own message record. MidiMessageStruct and the subsystem's message have the
// same bytes, so blocks of one are passed as blocks of the other.

#include "platform/rtmidi/RtMidiApi.hpp"
#include "sequence/MidiMessageStruct.hpp"

#include <cstddef>
#include <cstdint>

static_assert(sizeof(MidiMessageStruct) == sizeof(RtMidiMessage));
static_assert(offsetof(MidiMessageStruct, instance) == offsetof(RtMidiMessage, instance));
static_assert(offsetof(MidiMessageStruct, time) == offsetof(RtMidiMessage, time));
static_assert(offsetof(MidiMessageStruct, track) == offsetof(RtMidiMessage, track));
static_assert(offsetof(MidiMessageStruct, status) == offsetof(RtMidiMessage, status));
static_assert(offsetof(MidiMessageStruct, data1) == offsetof(RtMidiMessage, data1));
static_assert(offsetof(MidiMessageStruct, data2) == offsetof(RtMidiMessage, data2));
static_assert(offsetof(MidiMessageStruct, data3) == offsetof(RtMidiMessage, data3));

// Each message leaves its source instance (the instance field); time 0 means at once,
// a later clock time is delivered then. A bad status or data byte refuses the whole send.
inline int rtmidiSend(const MidiMessageStruct* messages, std::uint32_t count,
                      std::uint32_t flags = 0) {
    return rtmidiSendBlock(messages, count, flags);
}

// Blocks until messages for `instance` arrive; `bytes` is the capacity on entry and the
// bytes delivered, a multiple of 16, on return.
inline int rtmidiRetrieve(RtMidiHandle instance, MidiMessageStruct* buffer, std::uint32_t& bytes,
                          std::uint32_t flags = 0) {
    return rtmidiRetrieve(instance, static_cast<void*>(buffer), bytes, flags);
}
