#pragma once
// Copying the rhythm editor's pattern into a track of the sequence, repeated bar after bar
// over a range of bars: each repetition runs from the start of its first bar to the end of
// the bar that holds the pattern's last event, every bar as long as the sequence's meter
// map makes it. Plain C++, GUI thread, while the engine does not play the target.

#include <cstdint>

class IMidiTrack;
class ITrack;

// What the Drum Fill dialog asks: the n-th track after the conductor track, and the bars.
struct DrumFillRecordStruct {
    int trackNumber = 1;
    int fromBar = 1;
    int toBar = 999;
};

// A pattern tick at the sequence's division, truncated: exact, so a repetition never
// drifts by a tick.
std::uint64_t scaledTick(std::uint64_t tick, unsigned fromDivision, unsigned toDivision);

// Inserts the copies into the target (delta form before and after; its playback list is
// rebuilt, rewound and its loop end set). The pattern is in absolute ticks at its division.
// Copies of one tick keep their order and follow the target's events of that tick.
// Returns the number of events inserted, -1 when the target's times cannot be made absolute.
int fillTrack(const ITrack& pattern, unsigned patternDivision, IMidiTrack& target,
              unsigned sequenceDivision, const DrumFillRecordStruct& range);
