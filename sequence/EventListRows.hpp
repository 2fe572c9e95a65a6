#pragma once
// The rows of the event list: which events it shows and where they stand. A row is eight
// bytes, so a list of a million events costs a few megabytes; its text is made only when the
// list draws or reads it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "sequence/MeterMapEntry.hpp"

struct EventListRowStruct {
    std::uint32_t position;  // 1-based, among all events of the track
    std::uint32_t tick;      // absolute
};
using EventListRows = std::vector<EventListRowStruct>;

// The meter map and division as the GUI thread saw them when a load began, so that the
// loader reads nothing the GUI thread may change.
struct EventListTimeBase {
    ILinkedSequence<MeterMapEntry> meterMap;
    unsigned division = 480;
};

// Loader thread: how far a build has come, 0 to 49 of the list's 50-tick indicator.
// The last tick of the list's 50-tick progress indicator.
inline constexpr int kEventListLastProgressTick = 49;
using EventListProgress = std::function<void(int tick)>;
