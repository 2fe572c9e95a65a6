/*
 * Quantizes a list of events in three passes: snap each event that may move, pull note ends back
 * behind their note ons, then sort by time. The input list stays unchanged throughout, because the
 * filter, the note pairing and the test for changes all need the original times. Until the sort,
 * moved[i] corresponds to position i + 1 of the input.
 */
#include "editing/QuantizeModel.hpp"

#include <algorithm>

#include "sequence/MidiTables.hpp"
#include "sequence/NoteOrder.hpp"

namespace {

// Grid length in quarter notes as numerator and denominator, indexed by resolution.
constexpr int kGridQuarters[kQuantizeResolutions][2] = {{4, 1}, {2, 1}, {1, 1},
                                                        {1, 2}, {1, 4}, {1, 8}};
constexpr unsigned char kMetaCuePoint = 0x07;

bool isCuePoint(const CEvent& e) {
    return e.kind() == kKindMeta && e.byteAt(1) == kMetaCuePoint;
}

// The two options govern note ons and note ends only; other events move regardless, except cue
// points, which stay put.
bool moves(const CEvent& e, const QuantizeSettingsStruct& s) {
    if (isCuePoint(e)) return false;
    if (isSoundingNoteOn(e)) return s.startTimes;
    if (isNoteEnd(e)) return s.duration;
    return true;
}

}  // namespace

long quantizeGrid(int resolution, int division) {
    resolution = std::clamp(resolution, 0, kQuantizeResolutions - 1);
    // Multiplies before dividing to keep precision: resolution 5 at division 120 gives 120 * 1 / 8
    // = 15.
    const long grid = static_cast<long>(std::max(division, 0)) * kGridQuarters[resolution][0] /
                      kGridQuarters[resolution][1];
    return std::max(grid, 1L);
}

std::uint64_t snapTime(std::uint64_t time, std::uint64_t grid, int percent) {
    if (grid == 0) return time;
    percent = std::clamp(percent, 0, 100);
    // Rounds up to a grid point. Time 130 on grid 120 gives upper 240 and lower 120, so down is 10
    // and up is 110; at 50 percent the result is 130 - 5 = 125.
    const std::uint64_t upper = (time + grid - 1) / grid * grid;
    if (upper == time) return time;
    const std::uint64_t lower = upper - grid;
    const std::uint64_t down = time - lower, up = upper - time;
    if (down < up) return time - down * percent / 100;
    if (up < down) return time + up * percent / 100;
    return time;
}

QuantizeOutcomeStruct quantizeEvents(const ILinkedSequence<CEvent>& events,
                                     const QuantizeSettingsStruct& s,
                                     const std::function<void(int)>& progress,
                                     const std::atomic<bool>& stop) {
    QuantizeOutcomeStruct outcome;
    const std::size_t n = events.numberOfElements();
    // The filter judges the events as they stood before the run.
    static const ILinkedSequence<CEvent> kNoEvents;
    const NoteDurations durations(s.useFilter ? events : kNoEvents);
    std::vector<CEvent> moved;
    moved.reserve(n);
    // 1000 events report every 20th; with fewer than 50 the step is 1 and the last ticks are
    // skipped until the closing call reports 49.
    const std::size_t step = std::max<std::size_t>(n / kProgressTicks, 1);
    int tick = 0;
    for (std::size_t p = 1; p <= n; ++p) {
        if (stop.load(std::memory_order_relaxed)) {
            outcome.error = "Quantization stopped";
            return outcome;
        }
        if (p % step == 0 && tick < kProgressTicks && progress) progress(tick++);
        CEvent e = events.elementAtPosition(p);
        const bool passes =
            !s.useFilter || passesDataFilter(s.primary, s.secondary, events,
                                             static_cast<unsigned>(p), durations) == 1;
        // A negative time would turn into a huge value in the unsigned cast, so such an event
        // keeps its time.
        if (passes && moves(e, s) && e.time() >= 0) {
            const std::uint64_t t = snapTime(static_cast<std::uint64_t>(e.time()),
                                             static_cast<std::uint64_t>(s.grid), s.percentage);
            e.setTime(static_cast<int>(std::min<std::uint64_t>(t, kMaxEventTime)));
        }
        moved.push_back(std::move(e));
    }
    // Each note off stays at or after its own note on.
    std::vector<const CEvent*> original(n);
    for (std::size_t i = 0; i < n; ++i) original[i] = &events.elementAtPosition(i + 1);
    const std::vector<std::int64_t> pairs = pairNoteEnds(original);
    // With only start times quantized on grid 120, a note from 100 to 110 gets its start at 120,
    // and its end is raised from 110 to 120.
    for (std::size_t i = 0; i < n; ++i)
        if (pairs[i] >= 0)
            moved[i].setTime(
                std::max(moved[i].time(), moved[static_cast<std::size_t>(pairs[i])].time()));
    // Compared before the sort, while the indices of both lists still match.
    for (std::size_t i = 0; i < n && !outcome.changed; ++i)
        outcome.changed = moved[i].time() != original[i]->time();
    sortByTickOrder(moved, pairs);
    outcome.events.reserve(n);
    for (CEvent& e : moved) outcome.events.addAsLast(std::move(e));
    outcome.succeeded = true;
    if (progress) progress(kProgressTicks - 1);
    return outcome;
}
