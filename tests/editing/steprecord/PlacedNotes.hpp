/*
 * Reduces a session's recorded events to comparable, printable pairs, so that a test can check a
 * whole take with one equality.
 */
#pragma once
// The notes a step-record session holds, as (note-on time, key).

#include <ostream>
#include <vector>

#include "editing/StepRecordSession.hpp"

struct Placed {
    int time;
    int key;
    bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.key << "@" << p.time;
}

inline std::vector<Placed> noteOnsOf(const StepRecordSession& session) {
    std::vector<Placed> placed;
    // A third byte of 0 marks a note's end, so each note is listed once.
    for (const CEvent& event : session.recordedEvents())
        if (event.byteAt(3) > 0) placed.push_back({event.time(), event.byteAt(2)});
    return placed;
}
