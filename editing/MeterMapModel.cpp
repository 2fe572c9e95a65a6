/*
 * Reads the time signature events of a conductor track into rows, lets the rows be edited, and
 * writes them back as events. readMeterRows keeps each event with its tick and position;
 * acceptMeterEdit marks a row edited and rebuilds its event when the meter differs. applyMeterRows
 * takes the ticks from meterRowTicks, replaces the events in one call and then refreshes the maps
 * and the current meter.
 */
#include "editing/MeterMapModel.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <numeric>

#include "editing/ConductorEvents.hpp"
#include "editing/MapWindowLimits.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"

namespace {

constexpr unsigned char kTimeSignatureDataBytes = 4;

// Inverts denominatorFromExponent by trying each exponent in turn, so 8 gives 3; a denominator
// that no exponent yields gives -1.
int exponentOf(int denominator) {
    for (int exponent = 0; exponent <= kMaxDenominatorExponent; ++exponent)
        if (denominatorFromExponent(exponent) == denominator) return exponent;
    return -1;
}

// The event carries time 0 because applyMeterRows sets the real tick beside it. The max turns a
// missing exponent into 0, since -1 would become 255 as an unsigned byte.
CEvent timeSignatureEvent(int numerator, int denominator) {
    CEvent::Bytes bytes;
    for (unsigned char byte :
         {kMetaTimeSignature, kTimeSignatureDataBytes, static_cast<unsigned char>(numerator),
          static_cast<unsigned char>(std::max(exponentOf(denominator), 0)), kClocksPerClick,
          kThirtySecondsPerQuarter})
        bytes.addAsLast(byte);
    return CEvent(0, kKindMeta, bytes);
}

// The rows' meters in bar order, as a meter map holds them.
ILinkedSequence<MeterMapEntry> mapInBarOrder(const std::vector<MeterMapRow>& rows,
                                             const std::vector<std::size_t>& order) {
    ILinkedSequence<MeterMapEntry> map;
    for (std::size_t index : order)
        map.addAsLast(
            MeterMapEntry{rows[index].numerator, rows[index].denominator, rows[index].bar});
    return map;
}

// The current meter is static in ITrack, so setting it here affects more than the track being
// edited.
void setCurrentMeterFrom(const std::vector<MeterMapRow>& rows) {
    int numerator = kDefaultMeterNumerator;
    int denominator = kDefaultMeterDenominator;
    for (const MeterMapRow& row : rows) {
        // No break after a match: a later row of bar 1 overrides an earlier one.
        if (row.bar != 1) continue;
        numerator = row.numerator;
        denominator = row.denominator;
    }
    ITrack::setMeterNumerator(numerator);
    ITrack::setMeterDenominator(denominator);
}

}  // namespace

IString meterBarText(const MeterMapRow& row) {
    char text[16];
    // Right-aligned to four places, so bar 7 becomes three spaces and a 7; 16 chars hold any
    // 32-bit int.
    std::snprintf(text, sizeof text, "%4d", row.bar);
    return IString(text);
}

IString meterText(const MeterMapRow& row) {
    return IString((std::to_string(row.numerator) + "/" + std::to_string(row.denominator)).c_str());
}

std::vector<MeterMapRow> readMeterRows(const ITrack& track,
                                       const ILinkedSequence<MeterMapEntry>& meters,
                                       unsigned division) {
    std::vector<MeterMapRow> rows;
    for (const ConductorEventStruct& found : conductorMetaEvents(track, kMetaTimeSignature)) {
        const std::vector<unsigned char> data = metaData(*found.event);
        // Only the numerator and the exponent are needed for a row; any bytes after them survive
        // in row.event.
        if (data.size() < 2) continue;
        const int denominator = denominatorFromExponent(data[1]);
        if (data[0] == 0 || denominator == 0) continue;
        MeterMapRow row;
        row.bar = barAtTick(meters, found.tick, division).bar;
        row.numerator = data[0];
        row.denominator = denominator;
        // The bar alone may not give back the exact place, so the tick is kept for a row that is
        // never edited.
        row.tick = static_cast<int>(found.tick);
        row.edited = false;
        row.event = *found.event;
        row.position = found.position;
        rows.push_back(row);
    }
    if (rows.empty()) rows.push_back(addedMeterRow());
    return rows;
}

// The row keeps the struct's defaults edited = true and position = 0, so meterRowTicks computes
// its tick from its bar and Apply treats it as a new event.
MeterMapRow addedMeterRow() {
    MeterMapRow row;
    row.bar = kDefaultRowBar;
    row.numerator = kDefaultRowNumerator;
    row.denominator = kDefaultRowDenominator;
    row.event = timeSignatureEvent(row.numerator, row.denominator);
    return row;
}

MeterStruct meterStructOf(const MeterMapRow& row, unsigned division) {
    return {row.bar, row.numerator, row.denominator, static_cast<std::int32_t>(division)};
}

void acceptMeterEdit(MeterMapRow& row, const MeterStruct& edited) {
    const bool meterChanged =
        edited.numerator != row.numerator || edited.denominator != row.denominator;
    // Confirming the dialog without a change must not mark the row edited, or its tick and those
    // of later rows would be computed anew.
    if (edited.bar == row.bar && !meterChanged) return;
    row.bar = edited.bar;
    // A meter left alone keeps its bytes (clocks per click, 32nds) even when the row moves.
    if (meterChanged) {
        row.numerator = edited.numerator;
        row.denominator = edited.denominator;
        row.event = timeSignatureEvent(row.numerator, row.denominator);
    }
    row.edited = true;
}

std::vector<int> meterRowTicks(const std::vector<MeterMapRow>& rows, unsigned division) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than rows, so the ticks returned still match the caller's order;
    // stable, so rows of the same bar keep their relative order.
    std::stable_sort(order.begin(), order.end(),
                     [&rows](std::size_t a, std::size_t b) { return rows[a].bar < rows[b].bar; });
    std::vector<int> ticks;
    for (const MeterMapRow& row : rows) ticks.push_back(row.tick);
    // An edited meter shifts the bars after it. At division 120, a row at bar 5 after 4/4 lies at
    // 4 * 480 = 1920; with bar 1 changed to 3/4 it lies at 4 * 360 = 1440.
    const auto firstEdited = std::find_if(
        order.begin(), order.end(), [&rows](std::size_t index) { return rows[index].edited; });
    const ILinkedSequence<MeterMapEntry> map = mapInBarOrder(rows, order);
    for (auto index = firstEdited; index != order.end(); ++index) {
        // A bar's start depends only on the bars before it, so the row's own meter never counts.
        const std::uint64_t start = barStartTick(map, rows[*index].bar, division);
        // Capped before the cast, as a 64-bit start above INT_MAX would not fit the int.
        ticks[*index] = static_cast<int>(std::min<std::uint64_t>(start, INT_MAX));
    }
    return ticks;
}

int applyMeterRows(IMidiTrack& track, const std::vector<MeterMapRow>& rows) {
    const std::vector<int> ticks = meterRowTicks(rows, track.header()->division);
    std::vector<PlacedEventStruct> events;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const MeterMapRow& row = rows[index];
        PlacedEventStruct placed;
        placed.event = row.event;
        placed.tick = ticks[index];
        // An unedited row can still move when an edited row comes before it, so the tick is
        // compared as well. Positions count from 1, which leaves 0 to mean no place to keep.
        const bool inPlace = !row.edited && ticks[index] == row.tick;
        placed.keptAt = inPlace ? row.position : 0;
        events.push_back(placed);
    }
    // Returning here leaves both maps and the current meter matching the events still in the
    // track.
    if (replaceMetaEvents(track, kMetaTimeSignature, events) != 0) return -1;
    track.rebuildMeterMap();
    track.rebuildTempoMap();
    setCurrentMeterFrom(rows);
    return 0;
}
