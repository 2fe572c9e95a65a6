#pragma once
// A track's events as (absolute tick, status, key, velocity), for comparing what a merge
// left in it.

#include <ostream>
#include <vector>

#include "sequence/Mtrack.hpp"

struct TrackEvent {
    int tick, status, key, velocity;
    bool operator==(const TrackEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TrackEvent& e) {
    return out << e.tick << ":" << std::hex << e.status << std::dec << "/" << e.key << "/"
               << e.velocity;
}

inline std::vector<TrackEvent> eventsOf(const ITrack& track) {
    std::vector<TrackEvent> events;
    int tick = 0;
    for (const CEvent& event : track.events()) {
        tick = track.isAbsolute() ? event.time() : tick + event.time();
        events.push_back({tick, event.byteAt(1), event.byteAt(2), event.byteAt(3)});
    }
    return events;
}
