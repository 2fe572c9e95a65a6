#pragma once
// The audio side of the play step: audio commands executed in place and the question
// whether a wave still sounds. Called from the timer thread; must not block or allocate.

#include <cstdint>

#include "sequence/MidiMessageStruct.hpp"

class IAudioCommandSink {
  public:
    virtual ~IAudioCommandSink() = default;
    // A 0x7F message: data1 the kind letter, data2 the slot, data3 the value.
    virtual void execute(const MidiMessageStruct& command) = 0;
    // The same handed over ahead, to take effect at MIDI clock time dueNs (ns).
    virtual void executeAt(const MidiMessageStruct& command, std::int64_t dueNs) = 0;
    virtual bool anyWavePlaying() = 0;
};
