// The rows of the event list: built as an index of positions and ticks, written out as text
// one row at a time.

#include "sequence/IMidiTrack.hpp"

#include <algorithm>

#include "sequence/BarArithmetic.hpp"

namespace {

// How many events go by between two looks at the stop flag and the progress.
constexpr std::size_t kLoaderStride = 4096;

// Doubles the separator, so "a~b" becomes "a~~b" and a reader can tell it from the single one
// between fields.
IString escapedField(const IString& text) {
    std::string out;
    out.reserve(text.length());
    for (const char* c = text.c_str(); *c; ++c) {
        out += *c;
        if (*c == '~') out += *c;
    }
    return IString(std::move(out));
}

}  // namespace

bool IMidiTrack::isHiddenInEventList(const CEvent& event) {
    IString delta, size, type, channel, data;
    if (event.kind() == kKindChannel) {
        const int nibble = event.byteAt(1) >> 4;
        // A note-on with velocity 0 is a note-off in MIDI, so it is hidden as well.
        if (nibble == 0x8 || (nibble == 0x9 && event.byteAt(3) == 0)) return true;
        return nibble < 0x8 || nibble > 0xE;
    }
    if (event.kind() != kKindMeta) return false;
    // Only the type text is needed, but the description fills all five.
    event.describe(0, delta, size, type, channel, data);
    return type.startsWith("Unknown");
}

bool IMidiTrack::eventListText(EventListRows& rows, const std::atomic<bool>& stop,
                               const EventListProgress& progress) const {
    const std::size_t total = m_events.numberOfElements();
    std::uint64_t tick = 0;
    std::size_t position = 0;
    int shownTick = -1;
    for (const CEvent& event : m_events) {
        // Hidden events are counted too, so a row holds the event's true position in the list,
        // which the row's text later uses to find it again.
        ++position;
        // Runs before the hidden test, since a hidden event's delta still moves time on: deltas
        // 10, 20 and 30 give ticks 10, 30 and 60 even if the second has no row.
        tick = m_absolute ? static_cast<std::uint32_t>(event.time())
                          : tick + static_cast<std::uint32_t>(event.time());
        if (!isHiddenInEventList(event))
            rows.push_back(
                {static_cast<std::uint32_t>(position), static_cast<std::uint32_t>(tick)});
        if (position % kLoaderStride != 0) continue;
        if (stop.load(std::memory_order_relaxed)) return false;
        // The position never exceeds the total, so the result stays within the last progress tick.
        // A list shorter than one stride reports no progress.
        const int progressTick = static_cast<int>(position * kEventListLastProgressTick / total);
        if (progress && progressTick != shownTick) progress(shownTick = progressTick);
    }
    // Catches a stop set since the last full stride. On false, the rows gathered so far remain in
    // the caller's list.
    return !stop.load(std::memory_order_relaxed);
}

IString IMidiTrack::eventPositionText(std::uint64_t tick, const EventListTimeBase& base) {
    // A division of 0 is replaced by 1, which keeps the bar arithmetic from dividing by zero.
    const unsigned division = base.division ? base.division : 1;
    const BarPositionStruct at = ::barAtTick(base.meterMap, tick, division);
    const BarMeterStruct meter = ::barMeter(base.meterMap, at.bar, division);
    // The division counts ticks per quarter note. With 480 and a denominator of 8 a beat has 240
    // ticks, so 500 ticks into the bar is beat 3, tick 20. The lower limit of 1 matters when a
    // small division rounds down to 0.
    const unsigned beatTicks =
        std::max(1u, division * 4 / static_cast<unsigned>(meter.denominator));
    return IString::format("%.2d:%.2d:%.3d   ", at.bar, static_cast<int>(at.ticks / beatTicks) + 1,
                           static_cast<int>(at.ticks % beatTicks));
}

IString IMidiTrack::eventRowText(const EventListRowStruct& row,
                                 const EventListTimeBase& base) const {
    // A position outside the list gives an empty text instead of a bad access.
    if (row.position < 1 || row.position > m_events.numberOfElements()) return IString();
    IString delta, size, type, channel, data;
    m_events.elementAtPosition(row.position).describe(0, delta, size, type, channel, data);
    // The tick comes from the row and is not recomputed, so rows must be rebuilt after the events
    // change. The track number is shown one lower than it is held.
    return IString::format("%s ~ %d ~ %s ~ %s ~ %s ~ %s ~ %s ~ %u",
                           eventPositionText(row.tick, base).c_str(), trackNumber() - 1,
                           delta.c_str(), size.c_str(), type.c_str(), channel.c_str(),
                           escapedField(data).c_str(), row.position);
}
