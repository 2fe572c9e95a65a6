#include "sequence/BarRangeEdits.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "sequence/BarArithmetic.hpp"
#include "sequence/DataFilterCriteria.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/NoteOrder.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// No event lies beyond 2^28 ticks and no bar is shorter than a tick.
constexpr unsigned kMaxBar = 1u << 28;

struct RangeStruct {
    std::uint64_t start = 0;
    std::uint64_t end = 0;  // exclusive
};

struct ClipEntryStruct {
    std::uint64_t time;
    CEvent event;
};

bool isTempo(const CEvent& e) {
    return e.kind() == kKindMeta && e.byteAt(1) == kMetaTempo;
}

std::uint64_t barStart(unsigned bar) {
    return barStartTick(meterMap, static_cast<int>(std::clamp(bar, 1u, kMaxBar)),
                        sequenceHeader.division);
}

RangeStruct rangeOf(unsigned fromBar, unsigned toBar) {
    fromBar = std::max(fromBar, 1u);
    toBar = std::min(toBar, kMaxBar);
    if (fromBar > toBar) return {};
    return {barStart(fromBar), barStart(toBar + 1)};
}

bool inRange(const CEvent& e, const RangeStruct& range) {
    return static_cast<std::uint64_t>(e.time()) >= range.start &&
           static_cast<std::uint64_t>(e.time()) < range.end;
}

// Which events a copy or cut takes, with the note offs that follow their note ons, and
// the note offs to add at the end of the range for notes that outlast it.
struct SelectionStruct {
    std::vector<bool> taken;
    std::vector<bool> dropped;  // note offs after the range whose note was taken
    std::vector<ClipEntryStruct> clippedEnds;
};

SelectionStruct selectRange(const ITrack::EventList& events, const RangeStruct& range,
                            bool takeEvents, bool takeTempo, bool useFilter) {
    const std::size_t n = events.numberOfElements();
    SelectionStruct s{std::vector<bool>(n + 1, false), std::vector<bool>(n + 1, false), {}};
    std::map<int, std::deque<bool>> open;  // (channel, note) -> whether each open note was taken
    std::size_t openTaken = 0;
    static const ITrack::EventList kNoEvents;
    const NoteDurations durations(useFilter ? events : kNoEvents);
    for (std::size_t i = 1; i <= n; ++i) {
        const CEvent& e = events.elementAtPosition(i);
        const int key = ((e.byteAt(1) & 0x0F) << 8) | e.byteAt(2);
        if (isNoteEnd(e)) {
            auto found = open.find(key);
            if (found == open.end() || found->second.empty()) continue;  // an orphan
            const bool noteTaken = found->second.front();
            found->second.pop_front();
            if (!noteTaken) continue;
            --openTaken;
            if (inRange(e, range)) {
                s.taken[i] = true;
            } else {
                s.dropped[i] = true;
                s.clippedEnds.push_back({range.end, e});
            }
            continue;
        }
        // After the range only the note offs of taken notes matter.
        if (static_cast<std::uint64_t>(std::max(e.time(), 0)) >= range.end) {
            if (openTaken == 0) break;
            if (isSoundingNoteOn(e)) open[key].push_back(false);
            continue;
        }
        bool take = inRange(e, range) && (takeEvents || (takeTempo && isTempo(e)));
        if (take && useFilter)
            take = passesDataFilter(primaryFilterCriteria, secondaryFilterCriteria, events,
                                    static_cast<unsigned>(i), durations) == 1;
        s.taken[i] = take;
        if (isSoundingNoteOn(e)) {
            open[key].push_back(take);
            openTaken += take;
        }
    }
    return s;
}

// Copies of the conductor's tempo changes of the range's bars, at their bars' starts. The
// conductor track's own tempo events are taken as events instead.
void addTempoCopies(const ITrack& track, unsigned fromBar, unsigned toBar,
                    std::vector<ClipEntryStruct>& clip) {
    if (track.trackNumber() == 1) return;
    for (const TempoMapEntry& entry : tempoMap)
        if (entry.bar >= 1 && static_cast<unsigned>(entry.bar) >= fromBar &&
            static_cast<unsigned>(entry.bar) <= toBar)
            clip.push_back({barStart(static_cast<unsigned>(entry.bar)), entry.event});
}

// Orders the clip by time, keeping the track's order within a tick (a note off ends the
// note it ended there), and makes its times relative to the start of the bar of its first
// entry.
void fillClip(std::vector<ClipEntryStruct>& entries, ILinkedSequence<CEvent>& clip) {
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ClipEntryStruct& a, const ClipEntryStruct& b) { return a.time < b.time; });
    if (entries.empty()) return;
    const BarPositionStruct first =
        barAtTick(meterMap, entries.front().time, sequenceHeader.division);
    const std::uint64_t base = entries.front().time - first.ticks;
    for (ClipEntryStruct& entry : entries) {
        entry.event.setTime(static_cast<int>(entry.time - base));
        clip.addAsLast(entry.event);
    }
}

void finish(ITrack& track) {
    track.toDeltaTimes();
    track.computeLength();
}

}  // namespace

int copyBars(ITrack& track, ILinkedSequence<CEvent>& clip, unsigned fromBar, unsigned toBar,
             int events, int tempo, int useFilter) {
    if (track.toAbsoluteTimes() != 0) return 0;
    clip.removeAll();
    const RangeStruct range = rangeOf(fromBar, toBar);
    const SelectionStruct s =
        selectRange(track.events(), range, events == 1, tempo == 1, useFilter == 1);
    std::vector<ClipEntryStruct> entries;
    if (tempo == 1 && range.end > range.start)
        addTempoCopies(track, std::max(fromBar, 1u), toBar, entries);
    int count = 0;
    for (std::size_t i = 1; i < s.taken.size(); ++i)
        if (s.taken[i]) {
            const CEvent& e = track.events().elementAtPosition(i);
            entries.push_back({static_cast<std::uint64_t>(e.time()), e});
            ++count;
        }
    entries.insert(entries.end(), s.clippedEnds.begin(), s.clippedEnds.end());
    fillClip(entries, clip);
    finish(track);
    return count;
}

int cutBars(ITrack& track, ILinkedSequence<CEvent>& clip, unsigned fromBar, unsigned toBar,
            int closeGap, int events, int tempo, int useFilter, int toClip) {
    if (track.toAbsoluteTimes() != 0) return 0;
    if (toClip == 1) clip.removeAll();
    const RangeStruct range = rangeOf(fromBar, toBar);
    const SelectionStruct s =
        selectRange(track.events(), range, events == 1, false, useFilter == 1);
    std::vector<ClipEntryStruct> entries;
    if (toClip == 1 && tempo == 1 && range.end > range.start)
        addTempoCopies(track, std::max(fromBar, 1u), toBar, entries);
    ITrack::EventList kept;
    int removed = 0;
    const std::uint64_t gap = closeGap == 1 ? range.end - range.start : 0;
    for (std::size_t i = 1; i < s.taken.size(); ++i) {
        CEvent e = track.events().elementAtPosition(i);
        if (s.taken[i] || s.dropped[i]) {
            if (s.taken[i]) entries.push_back({static_cast<std::uint64_t>(e.time()), e});
            ++removed;
            continue;
        }
        if (gap && static_cast<std::uint64_t>(e.time()) >= range.end)
            e.setTime(static_cast<int>(e.time() - gap));
        kept.addAsLast(e);
    }
    if (toClip == 1) {
        entries.insert(entries.end(), s.clippedEnds.begin(), s.clippedEnds.end());
        fillClip(entries, clip);
    }
    // A closed gap pulls the track's end in with the events after the range.
    const std::uint64_t end = track.endOfTrackTime();
    if (gap && end >= range.end)
        track.setEndOfTrackTime(static_cast<std::uint32_t>(end - gap));
    else if (gap && end > range.start)
        track.setEndOfTrackTime(static_cast<std::uint32_t>(range.start));
    track.events() = std::move(kept);
    track.cursor().invalidate();
    finish(track);
    return removed;
}

namespace {

// The bars the clip covers from bar on: at least one, and enough that the sum of their
// lengths reaches the clip's last time.
unsigned clipBars(std::uint64_t lastTime, unsigned bar) {
    const std::uint64_t start = barStart(bar);
    const BarPositionStruct end = barAtTick(meterMap, start + lastTime, sequenceHeader.division);
    const unsigned bars = static_cast<unsigned>(end.bar) - bar + (end.ticks > 0 ? 1 : 0);
    return std::max(bars, 1u);
}

bool isChosen(const CEvent& e, int events, int tempo) {
    return isTempo(e) ? tempo == 1 : events == 1;
}

// Events with their final times, in (time, note-order rank) order.
struct TimedListStruct {
    std::vector<CEvent> events;
    std::vector<std::uint8_t> ranks;
};

TimedListStruct inTickOrder(std::vector<CEvent> events) {
    sortByTickOrder(events);
    std::vector<const CEvent*> pointers(events.size());
    std::vector<std::uint64_t> times(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        pointers[i] = &events[i];
        times[i] = static_cast<std::uint64_t>(std::max(events[i].time(), 0));
    }
    std::vector<std::uint8_t> ranks = noteOrderRanks(pairNoteEnds(pointers), times);
    return {std::move(events), std::move(ranks)};
}

// The pasted events go before the track's own of the same time and rank.
ITrack::EventList mergeLists(const TimedListStruct& track, const TimedListStruct& pasted) {
    ITrack::EventList merged;
    merged.reserve(track.events.size() + pasted.events.size());
    std::size_t t = 0, p = 0;
    while (t < track.events.size() || p < pasted.events.size()) {
        bool takePasted = t == track.events.size();
        if (!takePasted && p < pasted.events.size()) {
            const int pt = pasted.events[p].time(), tt = track.events[t].time();
            takePasted = pt != tt ? pt < tt : pasted.ranks[p] <= track.ranks[t];
        }
        merged.addAsLast(takePasted ? pasted.events[p++] : track.events[t++]);
    }
    return merged;
}

// Where a gap opens: the track's events from the first at or after the gap's start on,
// and the events pasted already, move by its length.
struct GapsStruct {
    std::vector<std::uint64_t> times;                             // the track's own, as they stood
    std::vector<std::pair<std::size_t, std::uint64_t>> openings;  // from index, length
    std::size_t from = 0;
    std::uint64_t shift = 0;

    void open(std::uint64_t start, std::uint64_t length, std::vector<CEvent>& pasted,
              std::size_t lastRepetition) {
        const std::uint64_t limit = start > shift ? start - shift : 0;
        from = static_cast<std::size_t>(
            std::lower_bound(times.begin() + static_cast<std::ptrdiff_t>(from), times.end(),
                             limit) -
            times.begin());
        openings.push_back({from, length});
        shift += length;
        for (std::size_t k = lastRepetition; k < pasted.size(); ++k)
            if (static_cast<std::uint64_t>(pasted[k].time()) >= start)
                pasted[k].setTime(static_cast<int>(
                    std::min<std::uint64_t>(pasted[k].time() + length, kMaxEventTime)));
    }
};

void moveEnd(ITrack& track, std::uint64_t from, std::uint64_t gap) {
    if (track.endOfTrackTime() >= from && track.endOfTrackTime() > 0)
        track.setEndOfTrackTime(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(track.endOfTrackTime() + gap, kMaxEventTime)));
}

std::vector<CEvent> trackWithGaps(const ITrack& track, const GapsStruct& gaps) {
    std::vector<CEvent> events;
    events.reserve(track.events().numberOfElements());
    for (const CEvent& e : track.events()) events.push_back(e);
    std::uint64_t added = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        while (next < gaps.openings.size() && gaps.openings[next].first <= i)
            added += gaps.openings[next++].second;
        if (added > 0)
            events[i].setTime(
                static_cast<int>(std::min<std::uint64_t>(gaps.times[i] + added, kMaxEventTime)));
    }
    return events;
}

}  // namespace

int pasteBars(ITrack& track, const ILinkedSequence<CEvent>& clip, int bar, unsigned repetitions,
              int merge, int events, int tempo) {
    if (clip.isEmpty() || repetitions == 0) return 0;
    if (track.toAbsoluteTimes() != 0) return 0;
    std::uint64_t lastTime = 0;
    for (const CEvent& e : clip)
        lastTime = std::max(lastTime, static_cast<std::uint64_t>(std::max(e.time(), 0)));
    const unsigned pasteBar = static_cast<unsigned>(std::max(bar, 1));
    const unsigned step = clipBars(lastTime, 1);
    GapsStruct gaps;
    gaps.times.reserve(track.events().numberOfElements());
    for (const CEvent& e : track.events())
        gaps.times.push_back(static_cast<std::uint64_t>(std::max(e.time(), 0)));
    std::vector<CEvent> pasted;
    std::size_t lastRepetition = 0;
    for (unsigned r = 0; r < repetitions; ++r) {
        const std::uint64_t repetitionBar = pasteBar + static_cast<std::uint64_t>(r) * step;
        if (repetitionBar > kMaxBar) break;
        const unsigned at = static_cast<unsigned>(repetitionBar);
        const std::uint64_t start = barStart(at);
        if (merge != 1) {
            // The gap opens at the bar's start, so the bar is never split.
            const std::uint64_t length = barStart(at + clipBars(lastTime, at)) - start;
            gaps.open(start, length, pasted, lastRepetition);
            moveEnd(track, start, length);
        }
        lastRepetition = pasted.size();
        for (const CEvent& e : clip) {
            const std::uint64_t time = static_cast<std::uint64_t>(std::max(e.time(), 0)) + start;
            if (!isChosen(e, events, tempo) || time > static_cast<std::uint64_t>(kMaxEventTime))
                continue;
            pasted.push_back(e);
            pasted.back().setTime(static_cast<int>(time));
        }
    }
    const int inserted = static_cast<int>(pasted.size());
    if (inserted > 0 || !gaps.openings.empty()) {
        track.events() =
            mergeLists(inTickOrder(trackWithGaps(track, gaps)), inTickOrder(std::move(pasted)));
        track.cursor().invalidate();
    }
    finish(track);
    return inserted;
}
