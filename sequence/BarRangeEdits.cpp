#include "sequence/BarRangeEdits.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "sequence/BarArithmetic.hpp"
#include "sequence/DataFilterCriteria.hpp"
#include "sequence/MidiTables.hpp"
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

bool isNoteOn(const CEvent& e) {
    return e.kind() == kKindChannel && (e.byteAt(1) & 0xF0u) == kNoteOn && e.byteAt(3) > 0;
}

bool isNoteOff(const CEvent& e) {
    if (e.kind() != kKindChannel) return false;
    const std::uint8_t type = e.byteAt(1) & 0xF0u;
    return type == kNoteOff || (type == kNoteOn && e.byteAt(3) == 0);
}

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
    for (std::size_t i = 1; i <= n; ++i) {
        const CEvent& e = events.elementAtPosition(i);
        const int key = ((e.byteAt(1) & 0x0F) << 8) | e.byteAt(2);
        if (isNoteOff(e)) {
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
            if (isNoteOn(e)) open[key].push_back(false);
            continue;
        }
        bool take = inRange(e, range) && (takeEvents || (takeTempo && isTempo(e)));
        if (take && useFilter) take = passesDataFilter(events, static_cast<unsigned>(i)) == 1;
        s.taken[i] = take;
        if (isNoteOn(e)) {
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

// Orders the clip by time, note offs first at equal times, and makes its times relative
// to the start of the bar of its first entry.
void fillClip(std::vector<ClipEntryStruct>& entries, ILinkedSequence<CEvent>& clip) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ClipEntryStruct& a, const ClipEntryStruct& b) {
                         if (a.time != b.time) return a.time < b.time;
                         return isNoteOff(a.event) && !isNoteOff(b.event);
                     });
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

// Inserts the event at time: a note off before every event of that time, any other event
// after the note offs already there.
bool insertClipEvent(ITrack& track, const CEvent& event, std::uint64_t time) {
    if (time > static_cast<std::uint64_t>(kMaxEventTime)) return false;
    CEvent copy = event;
    const int t = static_cast<int>(time);
    const int position = track.insertEventAt(copy, t);
    if (position < 0) return false;
    if (isNoteOff(event)) return true;
    ITrack::EventList& events = track.events();
    std::size_t after = static_cast<std::size_t>(position) + 1;
    while (after <= events.numberOfElements() && events.elementAtPosition(after).time() == t &&
           isNoteOff(events.elementAtPosition(after)))
        ++after;
    if (after != static_cast<std::size_t>(position) + 1) {
        const CEvent inserted = events.elementAtPosition(static_cast<std::size_t>(position));
        events.removeAtPosition(static_cast<std::size_t>(position));
        events.addAtPosition(after - 1, inserted);
    }
    return true;
}

void openGap(ITrack& track, std::uint64_t from, std::uint64_t gap) {
    for (CEvent& e : track.events())
        if (e.time() >= 0 && static_cast<std::uint64_t>(e.time()) >= from)
            e.setTime(static_cast<int>(std::min<std::uint64_t>(e.time() + gap, kMaxEventTime)));
    // The track's end moves with what follows it.
    if (track.endOfTrackTime() >= from && track.endOfTrackTime() > 0)
        track.setEndOfTrackTime(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(track.endOfTrackTime() + gap, kMaxEventTime)));
}

}  // namespace

int pasteBars(ITrack& track, const ILinkedSequence<CEvent>& clip, int bar, unsigned repetitions,
              int merge) {
    if (clip.isEmpty() || repetitions == 0) return 0;
    if (track.toAbsoluteTimes() != 0) return 0;
    std::uint64_t firstTime = UINT64_MAX, lastTime = 0;
    for (const CEvent& e : clip) {
        const std::uint64_t t = static_cast<std::uint64_t>(std::max(e.time(), 0));
        firstTime = std::min(firstTime, t);
        lastTime = std::max(lastTime, t);
    }
    const unsigned pasteBar = static_cast<unsigned>(std::max(bar, 1));
    const unsigned step = clipBars(lastTime, 1);
    int inserted = 0;
    for (unsigned r = 0; r < repetitions; ++r) {
        const std::uint64_t repetitionBar = pasteBar + static_cast<std::uint64_t>(r) * step;
        if (repetitionBar > kMaxBar) break;
        const unsigned at = static_cast<unsigned>(repetitionBar);
        const std::uint64_t start = barStart(at);
        if (merge != 1)
            openGap(track, firstTime + start, barStart(at + clipBars(lastTime, at)) - start);
        // In reverse, so that clip events of one time keep their order.
        for (std::size_t i = clip.numberOfElements(); i >= 1; --i) {
            const CEvent& e = clip.elementAtPosition(i);
            if (insertClipEvent(track, e,
                                static_cast<std::uint64_t>(std::max(e.time(), 0)) + start))
                ++inserted;
        }
    }
    finish(track);
    return inserted;
}
