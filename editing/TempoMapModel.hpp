#pragma once
// The rows of the tempo map window over track 1, their edits and Apply. Rows read from the
// track remember their event, so a row the user left alone goes back with its own bytes at
// its own place. GUI thread, with the engine idle.

#include <cstddef>
#include <vector>

#include "editing/BarStruct.hpp"
#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/MeterMapEntry.hpp"

class IMidiTrack;
class ITrack;

struct TempoMapRow {
    int bar = 1;
    int tempo = 120;           // beats per minute as shown
    int tick = 0;              // where Apply writes the event
    bool edited = true;        // false only for a row read from the track and left alone
    CEvent event;              // what Apply writes: the event read, until the tempo is edited
    std::size_t position = 0;  // its 1-based place in track 1, 0 for an added row
};

// What the tempo map needs of the sequence: the meter map its bars are counted through.
struct TempoMapContext {
    const ILinkedSequence<MeterMapEntry>* meters;
    unsigned division;
};

IString tempoBarText(const TempoMapRow& row);
IString tempoText(const TempoMapRow& row);

// Beats per minute and microseconds per quarter: single-precision quotients, truncated.
int bpmFromMicroseconds(unsigned microseconds);
unsigned microsecondsFromBpm(unsigned bpm);

// The rows of track 1's valid tempo events; one default row when there is none.
std::vector<TempoMapRow> readTempoRows(const ITrack& track, const TempoMapContext& context);
TempoMapRow addedTempoRow();

BarStruct tempoBarStruct(const TempoMapRow& row, const ITrack& track, unsigned division);
// Takes the dialog's values; the row counts as edited when its bar or tempo changed.
void acceptTempoEdit(TempoMapRow& row, const BarStruct& edited, const TempoMapContext& context);

// Replaces track 1's tempo events by the rows, in their order, and rebuilds the program-wide
// tempo map; -1 with nothing changed when the track cannot take them.
int applyTempoRows(IMidiTrack& track, const std::vector<TempoMapRow>& rows);
