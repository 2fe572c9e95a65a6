#pragma once
// A part of the program that works in the JACK client's process callback: the audio
// output, the capture source, the MIDI ports.

#include <cstdint>

class IJackParticipant {
public:
    virtual ~IJackParticipant() = default;

    // JACK's process thread, once a cycle, with the cycle's frame count: may not lock,
    // allocate, wait or call back into the client.
    virtual void process(std::uint32_t frames) = 0;

    // A JACK thread, once, when the server went away: sets a flag, nothing more.
    virtual void serverLost() {}
};
