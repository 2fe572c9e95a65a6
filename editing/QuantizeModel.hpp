#pragma once
// Quantize as plain C++: the grid of a resolution, the snap of one time, and a whole run
// over a copy of a track's events whose result goes into the track at once. Pure
// functions; QuantizeJob runs them on its worker.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/DataFilterCriteria.hpp"

// "Whole" .. "Thirty-second", in the order of the resolution spin button.
inline constexpr int kQuantizeResolutions = 6;
inline constexpr int kProgressTicks = 50;

// The grid in ticks of a resolution index at a division: never below 1.
long quantizeGrid(int resolution, int division);
// The time moved towards the nearer grid point by percent (0-100); half way stays.
std::uint64_t snapTime(std::uint64_t time, std::uint64_t grid, int percent);

// Everything the run reads, taken by value when it starts.
struct QuantizeSettingsStruct {
    bool startTimes = true;
    bool duration = false;
    bool useFilter = false;
    int percentage = 100;
    long grid = 120;
    DataFilterCriteria primary;
    DataFilterCriteria secondary;
};

struct QuantizeOutcomeStruct {
    bool succeeded = false;
    bool changed = false;
    std::string error;               // why it failed
    ILinkedSequence<CEvent> events;  // absolute times, in order, when it succeeded
};

// Quantizes events given in absolute times, in order. progress(tick) is called on the
// caller's thread for ticks 0-49 as the run goes; stop ends it early as a failure.
QuantizeOutcomeStruct quantizeEvents(const ILinkedSequence<CEvent>& events,
                                     const QuantizeSettingsStruct& settings,
                                     const std::function<void(int)>& progress,
                                     const std::atomic<bool>& stop);
