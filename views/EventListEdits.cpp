/*
 * Deletes an event from a track, readies a track for playback after a change, and supplies the
 * time base and the silencing message that go with such edits. A deletion works in absolute times
 * and then calls finishTrackChange, which returns the track to delta times.
 */
#include "views/EventListEdits.hpp"

#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/TrackMidiPorts.hpp"
#include "views/EventEditorModel.hpp"
#include "views/EventListTexts.hpp"

EventListTimeBase currentEventListTimeBase() {
    EventListTimeBase base;
    for (const MeterMapEntry& entry : meterMap) base.meterMap.addAsLast(entry);
    base.division = ITrack::header()->division;
    return base;
}

bool deleteListedEvent(IMidiTrack& track, std::size_t position) {
    if (position < 1 || position > track.numberOfEvents()) return false;
    // A nonzero result counts as failure, and nothing has been removed by then.
    if (track.toAbsoluteTimes() != 0) return false;
    const CEvent& event = track.events().elementAtPosition(position);
    // event refers into the list, so it is read before the first removal and not after.
    if (event.kind() == kKindChannel && (event.byteAt(1) >> 4) == 0x9) {
        const std::size_t off = findNoteOff(track.events(), position);
        // The note-off lies after the note-on, so position still names the note-on.
        if (off != 0) track.removeEvent(static_cast<unsigned>(off), 0);
    }
    track.removeEvent(static_cast<unsigned>(position), 0);
    finishTrackChange(track);
    return true;
}

void finishTrackChange(IMidiTrack& track) {
    track.toDeltaTimes();
    track.buildPlaybackList();
    track.updateLoopEnd();
}

MidiMessageStruct silenceMessage(const IMidiTrack& track, const TrackMidiPorts* ports) {
    MidiMessageStruct message{};
    if (ports) {
        // A negative port, or one whose instance is 0, falls back to the output instance; without
        // ports the instance stays 0.
        const RtMidiHandle instance =
            track.port() >= 0 ? ports->applicationInstanceAt(track.port()) : 0;
        message.instance = instance ? instance : ports->outputInstance();
    }
    message.time = 0;
    message.track = 0;
    message.status = static_cast<std::uint8_t>(0xB0 | (track.channel() & 0x0F));
    message.data1 = kAllSoundOffController;
    message.data2 = 0;
    message.data3 = 0;
    return message;
}
