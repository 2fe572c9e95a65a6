/*
 * Moves, finds and removes events by their position in the whole track, counted from 1. Failures
 * come back as -1 or 0, which callers test as "below 1". The positions returned are what the model
 * passes to its bindings.
 */
#include "audio/AudioTrackOperations.hpp"

#include <cstring>

#include "platform/base/IException.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/ProgramMetaEvents.hpp"

namespace {

// Position 0, the mark of an object without an event, fails here.
bool holdsEvent(const IAudioTrack& track, int position) {
    return position >= 1 && static_cast<std::size_t>(position) <= track.numberOfEvents();
}

// The byte after the first "QRZN" in the event, -1 when there is none.
int waveNameSlot(const CEvent& event) {
    const std::size_t count = event.numberOfBytes();
    // Bytes count from 1, and the bound keeps the slot byte inside the event: a tag at 3 to 6
    // needs a seventh byte.
    for (std::size_t at = 1; at + 4 <= count; ++at) {
        bool found = true;
        for (std::size_t i = 0; i < 4 && found; ++i)
            found = event.byteAt(at + i) == static_cast<unsigned char>(kWaveCarrierTag[i]);
        if (found) return event.byteAt(at + 4);
    }
    return -1;
}

}  // namespace

int moveAudioEvent(IAudioTrack& track, int position, int time) {
    if (!track.isAbsolute() || !holdsEvent(track, position) || time < 0 || time > kAudioLatestTime)
        return -1;
    try {
        // A copy, because the stored event is removed before the insert.
        CEvent event = track.events().elementAtPosition(static_cast<std::size_t>(position));
        if (track.removeEvent(static_cast<unsigned>(position), 0) != 0) return -1;
        event.setTime(time);
        return track.insertEventAt(event, time);
    } catch (const IException&) {
        return -1;
    }
}

int removeWaveNameEvent(IAudioTrack& track, const char*, int slot) {
    int position = 0;
    for (const CEvent& event : track.events()) {
        ++position;
        // "QRZN" with its slot byte needs five bytes after it began.
        if (event.numberOfBytes() < 5) continue;
        const int found = waveNameSlot(event);
        if (found < 0) continue;
        if (found != slot) continue;
        if (track.removeEvent(static_cast<unsigned>(position), 0) != 0) return 0;
        track.setExportedSize(slot, 0);
        return position;
    }
    return 0;
}

// Gives the place before the first event of the same time: with times 0, 480, 480 and 960,
// position 3 yields 2. The event itself is never counted, so it may still be in the track.
// Stopping at the first later or equal time relies on time order.
int reinsertPosition(const IAudioTrack& track, int position) {
    if (!holdsEvent(track, position)) return 0;
    const int time = track.events().elementAtPosition(static_cast<std::size_t>(position)).time();
    int earlier = 0;
    for (const CEvent& event : track.events()) {
        if (event.time() >= time) break;
        ++earlier;
    }
    return earlier + 1;
}
