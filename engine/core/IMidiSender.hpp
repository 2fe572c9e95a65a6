#pragma once
// Where the engine's model pieces send MIDI: the wrapper in the program, a recorder in tests.

#include <cstdint>

#include "sequence/MidiMessageStruct.hpp"

class IMidiSender {
  public:
    virtual ~IMidiSender() = default;
    // One send of count messages (count 1 to 127). Called from the engine's threads: it must
    // not block on a window or allocate.
    virtual void send(const MidiMessageStruct* messages, int count) = 0;
    // Messages handed ahead, each to leave at its own clock time in nanoseconds (a time
    // not in the future: at once). Withdrawable ones can be taken back until they leave.
    // Same threads and rules as send().
    virtual void sendAt(const MidiMessageStruct* messages, const std::int64_t* dueNs, int count,
                        bool withdrawable) = 0;
    // Takes back the withdrawable messages handed for fromNs or later (or now, when that
    // is later). Returns the cut: everything handed for an earlier time leaves (or has
    // left), nothing for the cut or later does.
    virtual std::int64_t withdraw(std::int64_t fromNs) = 0;
};
