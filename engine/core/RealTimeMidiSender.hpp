#pragma once
// The engine's sends through the real-time MIDI subsystem. A failed send loses its
// messages; nothing waits or allocates here, so the timer and input threads may call it.
// What it hands ahead it can withdraw: its sends form a group of their own.

#include <cstdint>

#include "engine/core/IMidiSender.hpp"

class RealTimeMidiSender : public IMidiSender {
  public:
    RealTimeMidiSender();
    void send(const MidiMessageStruct* messages, int count) override;
    void sendAt(const MidiMessageStruct* messages, const std::int64_t* dueNs, int count,
                bool withdrawable) override;
    std::int64_t withdraw(std::int64_t fromNs) override;

  private:
    const std::uint32_t m_group;
};
