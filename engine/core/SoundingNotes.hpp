#pragma once
// The notes the engine has started and not yet ended, per port (the message's instance),
// channel and note number, so a stop or pause can end each of them on the port it sounds
// on. Updated by the timer thread; silenced and cleared by the transport only while the
// timer thread is parked.

#include <array>
#include <cstdint>

#include "engine/core/IMidiSender.hpp"
#include "sequence/MidiMessageStruct.hpp"

class SoundingNotes {
  public:
    // More distinct ports than a sequence can address (eight application instances).
    static constexpr int kPorts = 16;

    // Follows one message that goes out: a note-on with velocity sets the note's bit, a
    // note-off or a note-on with velocity 0 clears it; other messages change nothing.
    void follow(const MidiMessageStruct& message);
    bool isSounding(std::uint32_t instance, int channel, int note) const;
    bool any() const;
    // Sends a note-off (velocity 0, time 0) for every sounding note from its own port,
    // in batches of at most 127, then forgets them all. Returns the note-offs sent.
    int silence(IMidiSender& sender);
    void clear();

  private:
    struct PortStruct {
        std::uint32_t instance = 0;
        bool used = false;
        std::array<std::uint16_t, 128> masks{};  // bit c: sounding on channel c
    };
    PortStruct* port(std::uint32_t instance, bool create);
    const PortStruct* port(std::uint32_t instance) const;

    std::array<PortStruct, kPorts> m_ports{};
};
