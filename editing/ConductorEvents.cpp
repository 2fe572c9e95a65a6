#include "editing/ConductorEvents.hpp"

#include <algorithm>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"

std::vector<ConductorEventStruct> conductorMetaEvents(const ITrack& track, unsigned char type) {
    std::vector<ConductorEventStruct> found;
    std::uint64_t tick = 0;
    int previous = 0;
    std::size_t position = 0;
    for (const CEvent& event : track.events()) {
        ++position;
        const int delta = track.isAbsolute() ? event.time() - previous : event.time();
        previous = event.time();
        tick += static_cast<std::uint64_t>(std::max(delta, 0));
        if (event.kind() == kKindMeta && event.byteAt(1) == type)
            found.push_back({&event, tick, position});
    }
    return found;
}

std::vector<unsigned char> metaData(const CEvent& event) {
    std::vector<unsigned char> data;
    const std::size_t first = event.metaDataPosition();
    if (first == 0) return data;
    for (std::size_t position = first; position <= event.numberOfBytes(); ++position)
        data.push_back(event.byteAt(position));
    return data;
}

namespace {

bool ticksFit(const std::vector<PlacedEventStruct>& events) {
    return std::all_of(events.begin(), events.end(), [](const PlacedEventStruct& placed) {
        return placed.tick >= 0 && placed.tick <= kMaxEventTime;
    });
}

// The track's other events with the kept ones back in the places they had.
void rebuildWithKept(ITrack& track, unsigned char type,
                     const std::vector<PlacedEventStruct>& events) {
    std::vector<const PlacedEventStruct*> kept;
    for (const PlacedEventStruct& placed : events)
        if (placed.keptAt != 0) kept.push_back(&placed);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto* a, const auto* b) { return a->keptAt < b->keptAt; });
    ITrack::EventList rebuilt;
    auto next = kept.begin();
    std::size_t position = 0;
    for (const CEvent& event : track.events()) {
        ++position;
        for (; next != kept.end() && (*next)->keptAt <= position; ++next) {
            CEvent copy = (*next)->event;
            copy.setTime((*next)->tick);
            rebuilt.addAsLast(copy);
        }
        if (!(event.kind() == kKindMeta && event.byteAt(1) == type)) rebuilt.addAsLast(event);
    }
    for (; next != kept.end(); ++next) {
        CEvent copy = (*next)->event;
        copy.setTime((*next)->tick);
        rebuilt.addAsLast(copy);
    }
    track.events() = rebuilt;
}

}  // namespace

int replaceMetaEvents(IMidiTrack& track, unsigned char type,
                      const std::vector<PlacedEventStruct>& events) {
    if (!ticksFit(events)) return -1;
    if (track.toAbsoluteTimes() != 0) return -1;
    rebuildWithKept(track, type, events);
    for (const PlacedEventStruct& placed : events) {
        if (placed.keptAt != 0) continue;
        CEvent copy = placed.event;
        track.insertEventAt(copy, placed.tick);
    }
    track.toDeltaTimes();
    track.computeLength();
    track.buildPlaybackList();
    return 0;
}
