#pragma once
// What the main window's menu commands call: the Event List command (15066) and the Stats
// command (15051). GUI thread.

#include <functional>

#include "platform/base/ISequence.hpp"

class EventListSet;
class IEventList;
class IMidiTrack;
class IRealTimeMidi;
class IWindow;
struct SecondaryWindowContext;

inline constexpr unsigned long kEventListCommand = 15066;
inline constexpr unsigned long kStatsCommand = 15051;

struct EventListContext {
    IWindow* owner = nullptr;  // the main window
    IRealTimeMidi* wrapper = nullptr;
    int screenWidth = 0;
    int* modified = nullptr;
    EventListSet* lists = nullptr;  // the main window's open lists
    std::function<bool()> isBusy;   // true while the transport plays or records
};

// From what the main window hands its windows; busy while its transport plays or records.
EventListContext eventListContextFrom(const SecondaryWindowContext& windows, EventListSet& lists);

// The track the command lists: track 1 of a format-0 sequence, else the selected one (a
// 1-based position in the sequence); null when there is none.
IMidiTrack* eventListTrack(const ISequence<IMidiTrack*>& sequence, int selectedPosition);

// Opens a new event list of the track, shown and loading; "Track is empty" and null for a
// track without events (or none).
IEventList* openEventList(const EventListContext& context, IMidiTrack* track);

// Shows the sequence statistics modally and deletes the window when it closes.
void openSequenceStatistics(IWindow* owner, const ISequence<IMidiTrack*>& sequence);
