#pragma once
// A whole sequence as a file holds it, read apart from the one the program shows: its
// header, MIDI tracks, audio track, texts and System Exclusive list. A file is read into
// a fresh one and only a complete read is installed, so a refused file changes nothing.

#include <memory>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiFileHeader.hpp"

class TrackRowSink;
class TrackMidiPorts;

struct SequenceContents {
    MidiFileHeader header;
    // Element 0 is track 1, the conductor track. Read without grid and wrapper.
    std::vector<std::unique_ptr<IMidiTrack>> tracks;
    std::unique_ptr<IAudioTrack> audio = std::make_unique<IAudioTrack>();
    bool hasAudioChunk = false;
    IString comments;
    IString copyright;
    ILinkedSequence<CEvent> sysEx{100};
};

// The sequence File > New and Close make: 33 tracks (track 1 the conductor without a
// channel, tracks 2-17 on channels 1-16, the rest on channel 1), format 1, the division
// and tag of the settings, no texts, no System Exclusive messages, an empty audio track.
SequenceContents newSequenceContents(unsigned short division, const IString& tag);

// Makes contents the program's sequence: the old tracks of live are deleted and the new
// ones take their place (attached to grid and wrapper, which the caller has laid out
// for them), the audio track's events and waves are exchanged, the header, texts and
// System Exclusive list become the program-wide ones, and the meter map, then the tempo
// map, are rebuilt from track 1. contents is left empty. GUI thread, engine parked.
void installSequence(SequenceContents& contents, ISequence<IMidiTrack*>& live,
                     IAudioTrack& liveAudio, TrackRowSink* grid, TrackMidiPorts* wrapper);

// Deletes the tracks of a sequence of pointers and empties it.
void deleteTracks(ISequence<IMidiTrack*>& tracks);
