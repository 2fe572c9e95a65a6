/*
 * Owns tracks through a sequence of raw pointers: ownership enters in addAsLast and ends with a
 * delete in removeAt or clear, which the destructor calls. createEmpty clears first, then moves in
 * a freshly built set and reports its size.
 */
#include "mainwin/TrackSequence.hpp"

#include "mainwin/TrackGrid.hpp"
#include "sequence/IMidiTrack.hpp"

TrackSequence::TrackSequence() : m_tracks(100) {}

TrackSequence::~TrackSequence() {
    clear();
}

IMidiTrack& TrackSequence::addAsLast(std::unique_ptr<IMidiTrack> track) {
    IMidiTrack* raw = track.release();
    m_tracks.addAsLast(raw);
    return *raw;
}

// The pointer is read before its slot is removed and deleted afterwards, so the sequence never
// holds a deleted track.
bool TrackSequence::removeAt(std::size_t position) {
    if (position < 1 || position > m_tracks.numberOfElements()) return false;
    IMidiTrack* track = m_tracks.elementAtPosition(position);
    m_tracks.removeAtPosition(position);
    delete track;
    return true;
}

void TrackSequence::clear() {
    // Going from the back keeps the remaining positions valid; the unsigned index stops at 0
    // without wrapping.
    for (std::size_t i = m_tracks.numberOfElements(); i >= 1; --i) {
        IMidiTrack* track = m_tracks.elementAtPosition(i);
        m_tracks.removeAtPosition(i);
        delete track;
    }
}

std::vector<std::unique_ptr<IMidiTrack>> TrackSequence::newSequenceTracks(TrackRowSink* grid,
                                                                          TrackMidiPorts* wrapper) {
    std::vector<std::unique_ptr<IMidiTrack>> tracks;
    for (int number = 1; number <= kNewSequenceTracks; ++number) {
        tracks.push_back(std::make_unique<IMidiTrack>(number, grid, wrapper));
        tracks.back()->assignChannel(newSequenceChannel(number));
    }
    return tracks;
}

void TrackSequence::createEmpty(TrackRowSink* grid, TrackMidiPorts* wrapper, int& trackCounter) {
    clear();
    for (auto& track : newSequenceTracks(grid, wrapper)) addAsLast(std::move(track));
    trackCounter = int(m_tracks.numberOfElements());
}

int TrackSequence::newSequenceChannel(int number) {
    // Track 2 gets 0, track 17 gets 15 and track 18 gets 0 again.
    return number == 1 ? -1 : number <= kTrackGridLastChannelRow ? number - 2 : 0;
}
