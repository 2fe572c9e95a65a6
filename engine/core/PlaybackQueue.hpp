#pragma once
// The playback queue: one producer (the merge thread appends) and one consumer (the timer
// thread takes from the front). Each time is a delta in ticks to the message before it.
// clear() only while both threads are parked (stop, rewind, locate).

#include <cstddef>

#include "platform/base/SpscRing.hpp"
#include "sequence/MidiMessageStruct.hpp"

class PlaybackQueue : public SpscRing<MidiMessageStruct> {
  public:
    // Room for a full refill (512) with plenty to spare; a power of two.
    static constexpr std::size_t capacity = 1024;

    PlaybackQueue() : SpscRing(capacity) {}
};
