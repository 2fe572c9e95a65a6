#pragma once
// Which note on each note off ends, and the order of events at one tick that follows from
// it: a note off stands before the tick's note ons only when it ends a note begun earlier,
// so a note of no length (on and off at one tick) keeps its on first and never sticks.

#include <cstdint>
#include <vector>

#include "sequence/CEvent.hpp"

bool isSoundingNoteOn(const CEvent& event);  // 0x9n with a velocity above 0
bool isNoteEnd(const CEvent& event);         // 0x8n, or 0x9n of velocity 0

// For each event of a list in time order: the 0-based index of the note on that the note
// off ends (the oldest open note of its channel and number), -1 for a note off that ends
// none, -2 for an event that is no note off.
std::vector<std::int64_t> pairNoteEnds(const std::vector<const CEvent*>& events);

// 0 for a note off that ends a note begun at an earlier time (or no note of this list, which
// may be one begun earlier elsewhere), 1 for everything else;
// ordering by (time, rank), stably, puts a tick's events in their rightful order.
std::vector<std::uint8_t> noteOrderRanks(const std::vector<std::int64_t>& pairs,
                                         const std::vector<std::uint64_t>& times);

// Puts the events of a list whose times may have changed into (time, rank) order, stably;
// ranks from pairs taken in the list's present order.
void sortByTickOrder(std::vector<CEvent>& events);
// The same with the pairs already found for the list's present order.
void sortByTickOrder(std::vector<CEvent>& events, const std::vector<std::int64_t>& pairs);
