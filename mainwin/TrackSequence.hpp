#pragma once
// The main window's tracks: the sequence of IMidiTrack pointers the engine and the windows
// see (element 1 the conductor track), owning the tracks it holds.
// The tracks change only on the GUI thread while the engine is parked.

#include <memory>
#include <vector>

#include "platform/base/ISequence.hpp"

class TrackRowSink;
class IMidiTrack;
class TrackMidiPorts;

class TrackSequence {
  public:
    using Sequence = ISequence<IMidiTrack*>;
    // Tracks of a new sequence: the conductor and 32 more.
    static constexpr int kNewSequenceTracks = 33;
    // The channel (0-based) of track `number` in a new sequence: none for the conductor,
    // 0-15 for tracks 2-17, 0 for the rest.
    static int newSequenceChannel(int number);

    TrackSequence();
    ~TrackSequence();
    TrackSequence(const TrackSequence&) = delete;
    TrackSequence& operator=(const TrackSequence&) = delete;

    Sequence& tracks() { return m_tracks; }
    const Sequence& tracks() const { return m_tracks; }
    // Takes the track; it lives until removed or cleared.
    IMidiTrack& addAsLast(std::unique_ptr<IMidiTrack> track);
    // Deletes the track at that position (1-based); false when there is none.
    bool removeAt(std::size_t position);
    // Deletes every track.
    void clear();

    // The tracks of an empty sequence, for the start-up and File > New alike: track 1
    // without a channel, tracks 2-17 on channels 1-16, tracks 18-33 on channel 1, numbered
    // 1-33.
    static std::vector<std::unique_ptr<IMidiTrack>> newSequenceTracks(TrackRowSink* grid,
                                                                      TrackMidiPorts* wrapper);
    // Holds the tracks of an empty sequence in place of its own; `trackCounter` becomes 33.
    void createEmpty(TrackRowSink* grid, TrackMidiPorts* wrapper, int& trackCounter);

  private:
    Sequence m_tracks;
};
