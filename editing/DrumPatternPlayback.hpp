#pragma once
// What playing the pattern does to the sequence: every track muted with its mute state
// kept, and a copy of the pattern at the sequence's division appended as the last track;
// undone in the reverse order. The pattern itself never enters the sequence. Plain C++,
// GUI thread, while the engine is parked.

#include <memory>

#include "platform/base/ISequence.hpp"

class IMidiTrack;
class TrackMidiPorts;

class DrumPatternPlayback {
  public:
    explicit DrumPatternPlayback(ISequence<IMidiTrack*>& sequence) : m_sequence(sequence) {}
    ~DrumPatternPlayback();
    DrumPatternPlayback(const DrumPatternPlayback&) = delete;
    DrumPatternPlayback& operator=(const DrumPatternPlayback&) = delete;

    // The pattern in absolute ticks at patternDivision.
    void begin(const IMidiTrack& pattern, unsigned patternDivision, unsigned sequenceDivision,
               TrackMidiPorts* wrapper);
    // Takes the copy out of the sequence and gives every track its mute state back.
    void end();
    bool isActive() const { return m_copy != nullptr; }
    const IMidiTrack* copy() const { return m_copy.get(); }

  private:
    ISequence<IMidiTrack*>& m_sequence;
    std::unique_ptr<IMidiTrack> m_copy;
};
