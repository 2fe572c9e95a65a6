/*
 * Pairs note offs with note ons in one pass and sorts events by tick from the result. Pairing
 * gives one entry per event, the ranks follow from those entries and the event times, and the sort
 * compares time first and rank second. The entries are indices into the list as it stands before
 * sorting, so they must be found first and no longer fit once the events have moved.
 */
#include "sequence/NoteOrder.hpp"

#include <algorithm>
#include <numeric>

#include "sequence/MidiTables.hpp"

namespace {

// Channel and note number in one index of 16 x 128.
std::size_t noteKey(const CEvent& e) {
    // Channel 2, note 60 gives 2 x 128 + 60 = 316. The masks keep the index below 2048, the size
    // of the tables in pairNoteEnds.
    return (static_cast<std::size_t>(e.byteAt(1) & 0x0Fu) << 7) | (e.byteAt(2) & 0x7Fu);
}

}  // namespace

bool isSoundingNoteOn(const CEvent& e) {
    return e.kind() == kKindChannel && (e.byteAt(1) & 0xF0u) == kNoteOn && e.byteAt(3) > 0;
}

bool isNoteEnd(const CEvent& e) {
    if (e.kind() != kKindChannel) return false;
    const std::uint8_t type = e.byteAt(1) & 0xF0u;
    return type == kNoteOff || (type == kNoteOn && e.byteAt(3) == 0);
}

std::vector<std::int64_t> pairNoteEnds(const std::vector<const CEvent*>& events) {
    std::vector<std::int64_t> pairs(events.size(), -2);
    // Open notes per key as a queue kept in one vector with a read position.
    std::vector<std::vector<std::int64_t>> open(16 * 128);
    std::vector<std::size_t> head(16 * 128, 0);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const CEvent& e = *events[i];
        if (isSoundingNoteOn(e)) {
            open[noteKey(e)].push_back(static_cast<std::int64_t>(i));
        } else if (isNoteEnd(e)) {
            const std::size_t key = noteKey(e);
            pairs[i] = -1;
            // The oldest open note goes first: with ons at 0 and 1 and offs at 2 and 3 on one key,
            // the offs get 0 and 1.
            if (head[key] < open[key].size()) pairs[i] = open[key][head[key]++];
            // A drained queue starts over, so its vector does not grow with every note of the
            // track.
            if (head[key] == open[key].size()) {
                open[key].clear();
                head[key] = 0;
            }
        }
    }
    return pairs;
}

std::vector<std::uint8_t> noteOrderRanks(const std::vector<std::int64_t>& pairs,
                                         const std::vector<std::uint64_t>& times) {
    std::vector<std::uint8_t> ranks(pairs.size(), 1);
    // An on and its off both at tick 480 keep rank 1 and their order; an off at 480 for an on at
    // 240 gets 0 and moves ahead.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i] == -1 ||
            (pairs[i] >= 0 && times[static_cast<std::size_t>(pairs[i])] < times[i]))
            ranks[i] = 0;
    return ranks;
}

void sortByTickOrder(std::vector<CEvent>& events) {
    std::vector<const CEvent*> pointers(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) pointers[i] = &events[i];
    sortByTickOrder(events, pairNoteEnds(pointers));
}

void sortByTickOrder(std::vector<CEvent>& events, const std::vector<std::int64_t>& pairs) {
    std::vector<std::uint64_t> times(events.size());
    // Negative times count as 0; cast to unsigned as they are, they would sort last.
    for (std::size_t i = 0; i < events.size(); ++i)
        times[i] = static_cast<std::uint64_t>(std::max(events[i].time(), 0));
    const std::vector<std::uint8_t> ranks = noteOrderRanks(pairs, times);
    const auto before = [&](std::size_t a, std::size_t b) {
        if (times[a] != times[b]) return times[a] < times[b];
        return ranks[a] < ranks[b];
    };
    bool sorted = true;
    // Comparing neighbours is enough, and a list already in order is left untouched.
    for (std::size_t i = 1; i < events.size() && sorted; ++i) sorted = !before(i, i - 1);
    if (sorted) return;
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<CEvent> reordered;
    reordered.reserve(events.size());
    for (std::size_t i : order) reordered.push_back(std::move(events[i]));
    events = std::move(reordered);
}
