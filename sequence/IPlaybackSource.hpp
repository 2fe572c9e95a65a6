#pragma once
// A track's playback list as the merge thread reads it: its next message (absolute ticks)
// and a step past it. A MIDI track, the audio track or a fake one in tests.

#include "sequence/MidiMessageStruct.hpp"

class IPlaybackSource {
  public:
    virtual ~IPlaybackSource() = default;
    // The next message, false when the list has run out. Merge thread only.
    virtual bool peekMessage(MidiMessageStruct& message) = 0;
    virtual void skipMessage() = 0;
    // The record track is left out of playback while a take runs.
    virtual bool isRecordTrack() const { return false; }
};
