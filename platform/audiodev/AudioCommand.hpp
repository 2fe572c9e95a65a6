#pragma once
// One change that a control thread hands to the mixer through its command ring.

#include <cstdint>

class SampleBuffer;

struct AudioCommand {
    enum Kind : std::uint8_t {
        open,
        close,
        attach,
        play,
        stop,
        setPosition,
        setVolume,
        setPan,
        setFrequency,
        master
    };

    Kind kind = open;
    std::uint8_t voice = 0;          // index 0-31
    bool loop = false;               // attach, play
    bool wide = false;               // attach: 16-bit samples
    std::uint32_t handle = 0;        // the voice handle the command was made for
    std::uint32_t generation = 0;    // play: its number, reported back when the voice ends
    std::uint32_t value = 0;         // position (frames), volume, pan, frequency (Hz), master value
    std::uint32_t control = 0;       // master control number
    std::uint32_t frames = 0;        // attach: sample frames
    std::uint32_t loopStart = 0;     // attach, play: frames
    std::uint32_t loopEnd = 0;       // attach, play: frames, above loopStart
    SampleBuffer* buffer = nullptr;  // attach: a reference that passes to the mixer
    std::int64_t dueNs = 0;          // steady-clock time of the frame it applies at; 0: at once
};
