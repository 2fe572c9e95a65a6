#pragma once
// A part of the program that works in the JACK client's process callback: the audio
// output, the capture source, the MIDI ports.

#include <cstdint>

// The current cycle as JACK itself times it (microseconds on JACK's clock), and one
// reading of JACK's clock and the steady clock taken together in the same cycle, which
// maps the one onto the other. `valid` is false when the server gave no times.
struct IJackCycleTimes {
    bool valid = false;
    std::uint32_t firstFrame = 0;    // the server's frame time of the cycle's frame 0
    std::uint64_t startUsecs = 0;    // when frame 0 was (JACK's estimate, not our wake-up)
    std::uint64_t nextUsecs = 0;     // when the next cycle's frame 0 will be
    std::uint64_t jackNowUsecs = 0;  // JACK's clock ...
    std::int64_t steadyNowNs = 0;    // ... and the steady clock, read together
};

class IJackParticipant {
  public:
    virtual ~IJackParticipant() = default;

    // JACK's process thread, once a cycle, with the cycle's frame count: may not lock,
    // allocate, wait or call back into the client.
    virtual void process(std::uint32_t frames) = 0;

    // A JACK thread, once, when the server went away: sets a flag, nothing more.
    virtual void serverLost() {}
};
