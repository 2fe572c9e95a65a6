/*
 * Reduces tracks to first tick and last bar, then turns those numbers into one bar span per shown
 * track plus the pixel size of the drawing. The first step reads live tracks; the second works
 * from the copied snapshot, so it can run on another thread.
 */
#include "views/BarsOverviewModel.hpp"

#include <algorithm>

#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"

BarsSnapshotStruct takeBarsSnapshot(const ISequence<IMidiTrack*>& tracks, int format,
                                    const ILinkedSequence<MeterMapEntry>& meters,
                                    unsigned division) {
    BarsSnapshotStruct snapshot;
    snapshot.trackCount = int(tracks.numberOfElements());
    snapshot.meters = meters;
    snapshot.division = division;
    // Positions count from 1, so a format 1 sequence holding a single track shows no boxes, though
    // trackCount still includes it.
    const std::size_t first = format == 1 ? 2 : 1;
    for (std::size_t position = first; position <= tracks.numberOfElements(); ++position) {
        const IMidiTrack* track = tracks.elementAtPosition(position);
        BarsTrackSnapshotStruct shown;
        // The first event's time is absolute in either time form.
        if (!track->events().isEmpty())
            shown.firstTick = std::uint64_t(std::max(0, track->events().firstElement().time()));
        shown.lastBar = track->lastBar();
        snapshot.shown.push_back(shown);
    }
    return snapshot;
}

BarsLayoutStruct computeBarSpans(const BarsSnapshotStruct& snapshot) {
    BarsLayoutStruct layout;
    int maxBar = 0;
    for (const BarsTrackSnapshotStruct& track : snapshot.shown) {
        maxBar = std::max(maxBar, track.lastBar);
        const int first = barAtTick(snapshot.meters, track.firstTick, snapshot.division).bar;
        // A span never ends before it starts: lastBar 0 with a first event in bar 3 gives 3 to 3.
        const int last = std::max({1, track.lastBar, first});
        layout.spans.push_back({last, first});
    }
    maxBar = std::max(maxBar, 1);
    layout.width = kBarsPixelsPerBar * maxBar + kBarsExtraWidth;
    layout.canvasHeight = kBarsHeightPerTrack * snapshot.trackCount;
    return layout;
}
