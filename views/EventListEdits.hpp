#pragma once
// The changes the event list makes to its track, and its Silence message. GUI thread, while
// no loader reads the track and the engine does not play.

#include "sequence/EventListRows.hpp"
#include "sequence/MidiMessageStruct.hpp"

class IMidiTrack;
class TrackMidiPorts;

// The meter map and the division as they stand now, for a load or an edit.
EventListTimeBase currentEventListTimeBase();

// Removes the event at position and, for a note-on, its note-off (same channel and key);
// false when the position is not in the track. Ends with finishTrackChange.
bool deleteListedEvent(IMidiTrack& track, std::size_t position);

// After an edit: back to delta times, the playback list and the loop end rebuilt at once.
void finishTrackChange(IMidiTrack& track);

// All Sound Off on the track's channel at once, from the track's port or, without one, the
// selected output; the instance is 0 when there is nowhere to send it.
MidiMessageStruct silenceMessage(const IMidiTrack& track, const TrackMidiPorts* ports);
