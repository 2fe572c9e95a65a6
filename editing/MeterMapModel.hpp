#pragma once
// The rows of the meter map window over track 1, their edits and Apply. As with the tempo
// map, a row left alone goes back with its own bytes at its own place. GUI thread, with the
// engine idle.

#include <cstddef>
#include <vector>

#include "editing/MeterStruct.hpp"
#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/MeterMapEntry.hpp"

class IMidiTrack;
class ITrack;

struct MeterMapRow {
    int bar = 1;
    int numerator = 4;
    int denominator = 4;  // the note value
    int tick = 0;
    bool edited = true;        // false only for a row read from the track and left alone
    CEvent event;              // what Apply writes: the event read, until the meter is edited
    std::size_t position = 0;  // 1-based place in track 1, 0 for an added row
};

IString meterBarText(const MeterMapRow& row);
IString meterText(const MeterMapRow& row);

// The rows of track 1's valid time signatures; one default row when there is none. Bars
// are counted through the meters given.
std::vector<MeterMapRow> readMeterRows(const ITrack& track,
                                       const ILinkedSequence<MeterMapEntry>& meters,
                                       unsigned division);
MeterMapRow addedMeterRow();

MeterStruct meterStructOf(const MeterMapRow& row, unsigned division);
void acceptMeterEdit(MeterMapRow& row, const MeterStruct& edited);

// The ticks Apply writes: rows before the first edited one in bar order keep theirs; that
// row and every later one start their bar as the rows before them count it.
std::vector<int> meterRowTicks(const std::vector<MeterMapRow>& rows, unsigned division);

// Replaces track 1's time signatures by the rows, rebuilds the meter map and then the
// tempo map, and leaves the current meter at bar 1's (the last bar-1 row's, 4/4 with none).
// -1 with nothing changed when the track cannot take them.
int applyMeterRows(IMidiTrack& track, const std::vector<MeterMapRow>& rows);
