/*
 * Turns the tempo events of a track into editable rows and back. readTempoRows decodes events into
 * rows with bar, whole-number tempo, tick and place; acceptTempoEdit changes a row from the
 * dialog's values; applyTempoRows hands the rows to replaceMetaEvents and rebuilds the tempo map.
 * A row carries its event beside the truncated tempo, so that truncating for display does not
 * alter a tempo that was not edited.
 */
#include "editing/TempoMapModel.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "editing/ConductorEvents.hpp"
#include "editing/MapWindowLimits.hpp"
#include "editing/MeterMapModel.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"

namespace {

constexpr std::size_t kTempoDataBytes = 3;

IString barTextOf(int bar) {
    char text[16];
    std::snprintf(text, sizeof text, "%4d", bar);
    return IString(text);
}

// 0 for a tempo event too short for its value.
unsigned microsecondsOf(const CEvent& event) {
    const std::vector<unsigned char> data = metaData(event);
    if (data.size() < kTempoDataBytes) return 0;
    // Three bytes, highest first: 07 A1 20 hex is 500000 microseconds, or 120 beats per minute.
    return (unsigned(data[0]) << 16) | (unsigned(data[1]) << 8) | data[2];
}

int barOfTick(std::uint64_t tick, const TempoMapContext& context) {
    return barAtTick(*context.meters, tick, context.division).bar;
}

CEvent tempoEvent(unsigned microseconds) {
    CEvent::Bytes bytes;
    for (unsigned char byte : {kMetaTempo, static_cast<unsigned char>(kTempoDataBytes),
                               static_cast<unsigned char>((microseconds >> 16) & 0xFF),
                               static_cast<unsigned char>((microseconds >> 8) & 0xFF),
                               static_cast<unsigned char>(microseconds & 0xFF)})
        bytes.addAsLast(byte);
    // The time stays 0 because applyTempoRows passes the tick beside the event.
    return CEvent(0, kKindMeta, bytes);
}

}  // namespace

IString tempoBarText(const TempoMapRow& row) {
    return barTextOf(row.bar);
}

IString tempoText(const TempoMapRow& row) {
    return IString(std::to_string(row.tempo).c_str());
}

int bpmFromMicroseconds(unsigned microseconds) {
    if (microseconds == 0) return 0;
    return static_cast<int>(kMicrosecondsPerMinute / static_cast<float>(microseconds));
}

unsigned microsecondsFromBpm(unsigned bpm) {
    if (bpm == 0) return 0;
    // 130 gives 461538 after truncation, and bpmFromMicroseconds turns that back into 130.
    return static_cast<unsigned>(kMicrosecondsPerMinute / static_cast<float>(bpm));
}

std::vector<TempoMapRow> readTempoRows(const ITrack& track, const TempoMapContext& context) {
    std::vector<TempoMapRow> rows;
    for (const ConductorEventStruct& found : conductorMetaEvents(track, kMetaTempo)) {
        const unsigned microseconds = microsecondsOf(*found.event);
        if (microseconds == 0) continue;
        TempoMapRow row;
        row.bar = barOfTick(found.tick, context);
        row.tempo = bpmFromMicroseconds(microseconds);
        row.tick = static_cast<int>(found.tick);
        row.edited = false;
        row.event = *found.event;
        row.position = found.position;
        rows.push_back(row);
    }
    // There is a row to edit even for a track without a usable tempo event; by the defaults of
    // TempoMapRow it counts as edited and has no place in the track.
    if (rows.empty()) rows.push_back(addedTempoRow());
    return rows;
}

TempoMapRow addedTempoRow() {
    TempoMapRow row;
    row.bar = kDefaultRowBar;
    row.tempo = kDefaultRowTempo;
    row.event = tempoEvent(microsecondsFromBpm(kDefaultRowTempo));
    return row;
}

BarStruct tempoBarStruct(const TempoMapRow& row, const ITrack& track, unsigned division) {
    // front() relies on readMeterRows giving back at least one row.
    const MeterMapRow first = readMeterRows(track, {}, division).front();
    return {row.bar, row.tempo, static_cast<std::int32_t>(division), first.numerator,
            first.denominator};
}

void acceptTempoEdit(TempoMapRow& row, const BarStruct& edited, const TempoMapContext& context) {
    const bool barChanged = edited.bar != row.bar;
    // Compared as the whole number shown: an event of 495000 microseconds shows 121, and writing
    // 121 anew would make it 495867.
    const bool tempoChanged = edited.tempo != row.tempo;
    if (!barChanged && !tempoChanged) return;
    if (barChanged) {
        row.bar = edited.bar;
        // Apply refuses a tick past what a track holds; the clamp keeps it from wrapping.
        const std::uint64_t start = barStartTick(*context.meters, edited.bar, context.division);
        row.tick = static_cast<int>(std::min<std::uint64_t>(start, INT_MAX));
    }
    // A tempo left alone keeps its bytes even when the row moves.
    if (tempoChanged) {
        row.tempo = edited.tempo;
        row.event = tempoEvent(microsecondsFromBpm(static_cast<unsigned>(row.tempo)));
    }
    row.edited = true;
}

int applyTempoRows(IMidiTrack& track, const std::vector<TempoMapRow>& rows) {
    std::vector<PlacedEventStruct> events;
    for (const TempoMapRow& row : rows) {
        PlacedEventStruct placed;
        placed.event = row.event;
        placed.tick = row.tick;
        // An edited row gives up its old place, as an added one has none; an untouched row names
        // the place it was read from.
        placed.keptAt = row.edited ? 0 : row.position;
        events.push_back(placed);
    }
    if (replaceMetaEvents(track, kMetaTempo, events) != 0) return -1;
    // Runs after the events are in place; a refusal above returns first and does not reach the
    // rebuild.
    track.rebuildTempoMap();
    return 0;
}
