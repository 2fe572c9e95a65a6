/*
 * Converts the sequence in memory by building new tracks from copies of the old events and then
 * swapping them for the live ones. Both builders work on absolute times, since events can only be
 * ordered or regrouped across tracks that way, and each new track goes back to delta times at the
 * end. A conversion that rebuilds tracks tests for events first, builds, replaces the live tracks,
 * and then updates the header and the file name.
 */
#include "mainwin/FileTypeConversion.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "mainwin/SaveFileName.hpp"
#include "mainwin/SequenceContents.hpp"
#include "mainwin/SequenceFileTexts.hpp"
#include "sequence/MidiTables.hpp"

namespace {

// Points into a source track's own event list, so it is valid only while that track lives and its
// list stays unchanged.
struct TimedEvent {
    std::uint32_t time;
    const CEvent* event;
};

// Of the meta events only tempo, time signature and key signature pass, so track names are
// dropped. Events of other kinds pass unless they are empty.
bool keptByMerge(const CEvent& event) {
    if (event.kind() != kKindMeta) return event.kind() != kKindEmpty;
    const unsigned char type = event.byteAt(1);
    return type == kMetaTempo || type == kMetaTimeSignature || type == kMetaKeySignature;
}

std::unique_ptr<IMidiTrack> newTrack(int number, int channel) {
    auto track = std::make_unique<IMidiTrack>(number, nullptr, nullptr);
    track->setChannel(channel);  // its grid row shows the channel once attached
    track->toAbsoluteTimes();
    return track;
}

// The end time is an absolute tick, so it is set before the track goes back to delta times.
void finish(IMidiTrack& track, std::uint32_t endOfTrack) {
    track.setEndOfTrackTime(endOfTrack);
    track.toDeltaTimes();
    track.computeLength();
    track.buildPlaybackList();
}

// Every kept event of every track at its absolute time, sorted stably: equal times stay
// in track order and, within a track, in the track's own order.
std::unique_ptr<IMidiTrack> mergeTracks(const ISequence<IMidiTrack*>& tracks) {
    std::vector<TimedEvent> all;
    std::size_t total = 0;
    std::uint32_t end = 0;
    for (const IMidiTrack* track : tracks) total += track->numberOfEvents();
    all.reserve(total);
    for (const IMidiTrack* track : tracks) {
        std::uint32_t time = 0;
        for (const CEvent& event : track->events()) {
            // The clock also runs over events that are dropped, or later ones would come too
            // early: deltas 10 (dropped) and 5 must give time 15, not 5.
            time = track->isAbsolute() ? static_cast<std::uint32_t>(event.time())
                                       : time + static_cast<std::uint32_t>(event.time());
            if (keptByMerge(event)) all.push_back({time, &event});
        }
        // The last event can lie after a track's stated end, so both count.
        end = std::max({end, time, track->endOfTrackTime()});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    auto merged = newTrack(1, -1);
    merged->events().reserve(all.size());
    for (const TimedEvent& timed : all) {
        CEvent copy = *timed.event;
        copy.setTime(static_cast<int>(timed.time));
        merged->events().addAsLast(std::move(copy));
    }
    finish(*merged, end);
    return merged;
}

// Ownership of the new tracks passes from the unique_ptrs to the raw pointers in the live
// sequence.
void replaceTracks(ISequence<IMidiTrack*>& live, std::vector<std::unique_ptr<IMidiTrack>> made) {
    deleteTracks(live);
    for (auto& track : made) live.addAsLast(track.release());
}

// Meta and System Exclusive events to track 1; channel messages by channel, tracks made
// in the order their channels first appear. The channel tracks keep the source's port and
// volume, every track its end.
std::vector<std::unique_ptr<IMidiTrack>> splitByChannel(const IMidiTrack& source) {
    std::vector<std::unique_ptr<IMidiTrack>> made;
    made.push_back(newTrack(1, -1));
    if (source.hasName()) made.front()->setName(source.name());
    std::array<IMidiTrack*, 16> byChannel{};
    std::uint32_t time = 0;
    for (const CEvent& event : source.events()) {
        time = source.isAbsolute() ? static_cast<std::uint32_t>(event.time())
                                   : time + static_cast<std::uint32_t>(event.time());
        // Skipped only after its time was added, so the events behind it keep their place.
        if (event.kind() == kKindEmpty) continue;
        IMidiTrack* into = made.front().get();
        if (event.kind() == kKindChannel) {
            // The low four bits give 0 to 15, which fits the 16 slots: 0x93 gives 3.
            const int channel = event.byteAt(1) & 0x0F;
            if (!byChannel[channel]) {
                made.push_back(newTrack(static_cast<int>(made.size()) + 1, channel));
                // The raw pointer stays good when the vector grows, since only the unique_ptr
                // moves, not the track.
                byChannel[channel] = made.back().get();
                byChannel[channel]->setPort(source.port());
                byChannel[channel]->setVolume(source.volume());
            }
            into = byChannel[channel];
        }
        CEvent copy = event;
        copy.setTime(static_cast<int>(time));
        into->events().addAsLast(std::move(copy));
    }
    const std::uint32_t end = std::max(time, source.endOfTrackTime());
    for (auto& track : made) finish(*track, end);
    return made;
}

}  // namespace

bool checkForValidSequence(const ISequence<IMidiTrack*>& tracks) {
    for (const IMidiTrack* track : tracks)
        if (track->numberOfEvents() > 0) return true;
    return false;
}

// Format 0 offers type 1 but neither type 0 nor merge; other formats offer the reverse. A native
// sequence offers both types but not the native one, while merge still follows the format.
ConvertMenuStateStruct convertMenuState(const MidiFileHeader& header) {
    ConvertMenuStateStruct state;
    const bool type0 = header.format == 0;
    state.typeNative = true;
    state.type1 = type0;
    state.type0 = !type0;
    state.merge = !type0;
    if (header.id == kNativeHeaderChunkId) {
        state.typeNative = false;
        state.type0 = true;
        state.type1 = true;
    }
    return state;
}

// The target is passed by value but holds references, so the changes reach the caller's tracks,
// header and name.
bool convertToType0(ConversionTargetStruct target) {
    if (!checkForValidSequence(target.tracks)) return false;
    std::vector<std::unique_ptr<IMidiTrack>> made;
    made.push_back(mergeTracks(target.tracks));
    replaceTracks(target.tracks, std::move(made));
    target.header.format = 0;
    target.header.tracks = 1;
    target.header.id = kMidiHeaderChunkId;
    target.fileName = convertedFileName(target.fileName, false);
    return true;
}

bool convertToType1(ConversionTargetStruct target) {
    if (!checkForValidSequence(target.tracks)) return false;
    if (target.header.id == kNativeHeaderChunkId) {
        target.header.id = kMidiHeaderChunkId;
        return true;
    }
    // Several tracks (a format 0 sequence given more) are merged first, so none is lost.
    std::unique_ptr<IMidiTrack> merged;
    const IMidiTrack* source = target.tracks.firstElement();
    if (target.tracks.numberOfElements() > 1) {
        merged = mergeTracks(target.tracks);
        source = merged.get();
    }
    // The split is an argument and so is complete before replaceTracks deletes the track that
    // source may point to.
    replaceTracks(target.tracks, splitByChannel(*source));
    target.header.format = 1;
    target.header.tracks = static_cast<std::int32_t>(target.tracks.numberOfElements());
    target.fileName = convertedFileName(target.fileName, false);
    return true;
}

bool convertToTypeM(ConversionTargetStruct target) {
    if (!checkForValidSequence(target.tracks)) return false;
    // A sequence of another format keeps its tracks as they are; only the tag and the file name
    // change.
    if (target.header.format == 0 && !convertToType1(target)) return false;
    target.header.id = kNativeHeaderChunkId;
    target.fileName = convertedFileName(target.fileName, true);
    return true;
}
