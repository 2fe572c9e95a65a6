#pragma once
// The engine's sends through the real-time MIDI subsystem. A failed send loses its
// messages; nothing waits or allocates here, so the timer and input threads may call it.

#include "engine/core/IMidiSender.hpp"

class RealTimeMidiSender : public IMidiSender {
  public:
    void send(const MidiMessageStruct* messages, int count) override;
};
