#pragma once
// What the tempo and meter map windows share over track 1: its events with their absolute
// ticks, and the replacing of every meta event of one type by the windows' rows.

#include <cstdint>
#include <vector>

#include "sequence/CEvent.hpp"

class IMidiTrack;
class ITrack;

// One event of track 1 as the windows find it.
struct ConductorEventStruct {
    const CEvent* event;
    std::uint64_t tick;    // absolute position
    std::size_t position;  // 1-based place in the track's list
};

// The meta events of one type in list order, with their absolute ticks.
std::vector<ConductorEventStruct> conductorMetaEvents(const ITrack& track, unsigned char type);

// The data bytes of a meta event behind its type and length field (none when cut short).
std::vector<unsigned char> metaData(const CEvent& event);

// One event a window writes back. An event kept in place goes where it stood among the
// other events (so an unchanged map gives back the track as it was); the others go in at
// their tick before the events of that tick, in the order given.
struct PlacedEventStruct {
    CEvent event;  // bytes and kind; the time is set from tick
    int tick = 0;
    std::size_t keptAt = 0;  // the 1-based place it had in the track, 0 when placed by tick
};

// Replaces every meta event of the type in track 1 by the events given, then brings the
// track back to delta form and recomputes its length and playback list. Refuses (-1,
// nothing changed) when the track cannot take absolute times or a tick lies outside 0 to
// 2^28 - 1.
int replaceMetaEvents(IMidiTrack& track, unsigned char type,
                      const std::vector<PlacedEventStruct>& events);
