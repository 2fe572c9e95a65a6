#pragma once
// Track 1 for the map tests, built from absolute ticks and put in delta form with the
// program-wide maps rebuilt from it, as a file read leaves it.

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "tests/sequence/EventBuilders.hpp"

inline void fillConductor(IMidiTrack& track, std::initializer_list<CEvent> atTicks) {
    int previous = 0;
    for (CEvent event : atTicks) {
        const int tick = event.time();
        event.setTime(tick - previous);
        previous = tick;
        track.appendEvent(event);
    }
    track.computeLength();
    track.rebuildMeterMap();
    track.rebuildTempoMap();
}

inline std::string chunkOf(IMidiTrack& track) {
    std::ostringstream out;
    track.write(out);
    return out.str();
}

// The meta events of one type as (absolute tick, bytes).
struct PlacedBytes {
    int tick;
    std::vector<int> bytes;
    bool operator==(const PlacedBytes&) const = default;
};

inline std::vector<PlacedBytes> metaEventsOf(const ITrack& track, int type) {
    std::vector<PlacedBytes> found;
    int tick = 0;
    for (const CEvent& event : track.events()) {
        tick += event.time();
        if (event.kind() == kKindMeta && event.byteAt(1) == type)
            found.push_back({tick, eventBytes(event)});
    }
    return found;
}

inline std::ostream& operator<<(std::ostream& out, const PlacedBytes& placed) {
    out << placed.tick << ":";
    for (int b : placed.bytes) out << " " << std::hex << b << std::dec;
    return out;
}
