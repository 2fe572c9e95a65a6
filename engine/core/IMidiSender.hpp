#pragma once
// Where the engine's model pieces send MIDI: the wrapper in the program, a recorder in tests.

#include "sequence/MidiMessageStruct.hpp"

class IMidiSender {
  public:
    virtual ~IMidiSender() = default;
    // One send of count messages (count 1 to 127). Called from the engine's threads: it must
    // not block on a window or allocate.
    virtual void send(const MidiMessageStruct* messages, int count) = 0;
};
