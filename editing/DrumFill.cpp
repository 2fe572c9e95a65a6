#include "editing/DrumFill.hpp"

#include <vector>

#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

unsigned barLength(int bar, unsigned division) {
    return barMeter(meterMap, bar, division).ticks;
}

// The pattern's events at their times in the sequence, in order.
std::vector<CEvent> fillCopies(const ITrack& pattern, unsigned patternDivision,
                               unsigned sequenceDivision, const DrumFillRecordStruct& range) {
    std::vector<CEvent> copies;
    if (pattern.numberOfEvents() == 0 || patternDivision == 0 || sequenceDivision == 0)
        return copies;
    int bar = range.fromBar < 1 ? 1 : range.fromBar;
    std::uint64_t offset = barStartTick(meterMap, bar, sequenceDivision);
    std::uint64_t end = barLength(bar, sequenceDivision);
    for (;;) {
        for (const CEvent& event : pattern.events()) {
            const std::uint64_t t = scaledTick(static_cast<std::uint64_t>(event.time()),
                                               patternDivision, sequenceDivision);
            while (t >= end) end += barLength(++bar, sequenceDivision);
            if (bar > range.toBar || offset + t > kMaxEventTime) return copies;
            CEvent copy = event;
            copy.setTime(static_cast<int>(offset + t));
            copies.push_back(std::move(copy));
        }
        offset += end;
        end = barLength(++bar, sequenceDivision);
    }
}

}  // namespace

std::uint64_t scaledTick(std::uint64_t tick, unsigned fromDivision, unsigned toDivision) {
    return fromDivision == 0 ? tick : tick * toDivision / fromDivision;
}

int fillTrack(const ITrack& pattern, unsigned patternDivision, IMidiTrack& target,
              unsigned sequenceDivision, const DrumFillRecordStruct& range) {
    std::vector<CEvent> copies = fillCopies(pattern, patternDivision, sequenceDivision, range);
    if (target.toAbsoluteTimes() != 0) return -1;
    // One merge instead of an insert per copy: a long fill into a full track stays linear.
    ITrack::EventList merged;
    merged.reserve(target.numberOfEvents() + copies.size());
    auto& events = target.events();
    std::size_t next = 1;
    const std::size_t count = events.numberOfElements();
    for (CEvent& copy : copies) {
        while (next <= count && events.elementAtPosition(next).time() <= copy.time())
            merged.addAsLast(std::move(events.elementAtPosition(next++)));
        merged.addAsLast(std::move(copy));
    }
    while (next <= count) merged.addAsLast(std::move(events.elementAtPosition(next++)));
    events = std::move(merged);
    target.cursor().invalidate();
    target.computeLength();
    target.toDeltaTimes();
    target.buildPlaybackList();
    target.rewind();
    target.updateLoopEnd();
    return static_cast<int>(copies.size());
}
