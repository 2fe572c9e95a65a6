#pragma once
// One instance inside the router: a device port (hardware) or a program's own
// (application) instance, its outgoing links and, for an application, its input queue.

#include "platform/rtmidi/RtMidiMessage.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Every field is guarded by the router's lock. A retrieving thread keeps its instance
// alive through a shared pointer while it waits, so a delete can wake it safely.
struct RtMidiInstance {
    RtMidiHandle handle = 0;
    RtMidiHandle classHandle = 0;
    std::string name;
    std::uint32_t capabilities = 0;
    std::uint32_t enabled = 0;
    bool hardware = false;
    std::size_t port = 0;               // the backend's port, for hardware
    std::vector<RtMidiHandle> targets;  // links from this instance, in the order added

    std::deque<RtMidiMessage> input;  // application instances: what retrieve hands out
    std::condition_variable_any inputChanged;
    bool stopRequested = false;  // the next retrieve returns at once
    bool deleted = false;

    bool linksTo(RtMidiHandle target) const {
        return std::find(targets.begin(), targets.end(), target) != targets.end();
    }
    // A device linked back to itself hears what it is sent, as if its output were cabled
    // to its input.
    bool loopsBack() const { return hardware && linksTo(handle); }
};
