#pragma once
// The bars overview's arithmetic: what refresh takes of the sequence on the GUI thread (a
// snapshot), the spans the worker computes from it, and the geometry of boxes and ruler.

#include <cstdint>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "sequence/MeterMapEntry.hpp"

class IMidiTrack;

inline constexpr int kBarsPixelsPerBeat = 17;
inline constexpr int kBarsBeatsPerBar = 4;
inline constexpr int kBarsPixelsPerBar = kBarsPixelsPerBeat * kBarsBeatsPerBar;
inline constexpr int kBarsOrigin = 34;
inline constexpr int kBarsExtraWidth = 38;
inline constexpr int kBarsRowPitch = 23;
inline constexpr int kBarsBoxHeight = 15;
inline constexpr int kBarsTopGap = 20;
inline constexpr int kBarsHeightPerTrack = 24;
inline constexpr int kBarsRulerHeight = 20;

struct BarsTrackSnapshotStruct {
    std::uint64_t firstTick = 0;  // of the first event, 0 without events
    int lastBar = 0;              // the track's lastBar, 0 without events
};

// Everything the worker needs, copied on the GUI thread: it never reads a track.
struct BarsSnapshotStruct {
    std::vector<BarsTrackSnapshotStruct> shown;  // the tracks with a box, in order
    int trackCount = 0;                          // all tracks, conductor included
    ILinkedSequence<MeterMapEntry> meters;
    unsigned division = 480;
};

struct BarSpanStruct {
    int lastBar;
    int firstBar;
    friend bool operator==(const BarSpanStruct&, const BarSpanStruct&) = default;
};

struct BarsLayoutStruct {
    std::vector<BarSpanStruct> spans;
    int width = 0;         // of the ruler and the canvas
    int canvasHeight = 0;  // 24 per track
};

// A format-1 sequence shows every track but the conductor; GUI thread.
BarsSnapshotStruct takeBarsSnapshot(const ISequence<IMidiTrack*>& tracks, int format,
                                    const ILinkedSequence<MeterMapEntry>& meters,
                                    unsigned division);
// Any thread: reads only the snapshot.
BarsLayoutStruct computeBarSpans(const BarsSnapshotStruct& snapshot);
