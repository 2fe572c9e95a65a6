#include "mainwin/SequenceContents.hpp"

#include <utility>

#include "mainwin/TrackSequence.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"

SequenceContents newSequenceContents(unsigned short division, const IString& tag) {
    SequenceContents contents;
    contents.header.division = division ? division : kDefaultDivision;
    contents.header.format = 1;
    contents.header.id = tag;
    contents.tracks = TrackSequence::newSequenceTracks(nullptr, nullptr);
    contents.header.tracks = static_cast<std::int32_t>(contents.tracks.size());
    return contents;
}

void deleteTracks(ISequence<IMidiTrack*>& tracks) {
    for (IMidiTrack* track : tracks) delete track;
    tracks.removeAll();
}

void installSequence(SequenceContents& contents, ISequence<IMidiTrack*>& live,
                     IAudioTrack& liveAudio, TrackRowSink* grid, TrackMidiPorts* wrapper) {
    deleteTracks(live);
    sequenceHeader = contents.header;
    commentsText = std::move(contents.comments);
    copyrightText = std::move(contents.copyright);
    globalSysExList = std::move(contents.sysEx);
    contents.comments = IString();
    contents.copyright = IString();
    contents.sysEx.removeAll();
    // The old waves go with the exchanged track when contents is dropped or reused.
    liveAudio.swapContents(*contents.audio);
    // Between reads the audio track is kept in absolute times, which its window edits; a
    // sequence without an audio chunk brought a fresh track in delta form.
    liveAudio.toAbsoluteTimes();
    contents.audio = std::make_unique<IAudioTrack>();
    contents.hasAudioChunk = false;
    for (auto& track : contents.tracks) live.addAsLast(track.release());
    contents.tracks.clear();
    if (live.isEmpty()) return;
    // The header is in place, so each track finds its grid row.
    for (IMidiTrack* track : live) {
        track->attach(grid, wrapper);
        track->sendSettings();
    }
    IMidiTrack* conductor = live.firstElement();
    conductor->rebuildMeterMap();
    conductor->rebuildTempoMap();
}
