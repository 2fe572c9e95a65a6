#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "views/BarsWorker.hpp"

namespace {

BarsSnapshotStruct snapshotOf(std::vector<BarsTrackSnapshotStruct> shown, int trackCount,
                              std::vector<MeterMapEntry> meters = {}) {
    BarsSnapshotStruct snapshot;
    snapshot.shown = std::move(shown);
    snapshot.trackCount = trackCount;
    for (const MeterMapEntry& entry : meters) snapshot.meters.addAsLast(entry);
    return snapshot;
}

// Tracks of the program's own, freed with the test.
struct Tracks {
    ISequence<IMidiTrack*> list;
    ~Tracks() {
        for (IMidiTrack* track : list) delete track;
    }
    IMidiTrack& add(std::initializer_list<int> deltas) {
        auto* track = new IMidiTrack(int(list.numberOfElements()) + 1, nullptr, nullptr);
        for (int delta : deltas) {
            CEvent::Bytes bytes;
            for (unsigned char b : {0x90, 0x3C, 0x40}) bytes.addAsLast(b);
            track->appendEvent(CEvent(delta, kKindChannel, bytes));
        }
        list.addAsLast(track);
        return *track;
    }
};

}  // namespace

// Spans from the snapshot: the first bar holds the first event by the meter map, the last
// is the track's; the width follows the longest track, the height counts every track.
TEST(BarsOverviewModel, SpansFromTheSnapshot) {
    struct Case {
        const char* name;
        BarsSnapshotStruct snapshot;
        std::vector<BarSpanStruct> spans;
        int width, height;
    } cases[] = {
        {"start of bar 3", snapshotOf({{3840, 4}}, 2), {{4, 3}}, 4 * 68 + 38, 48},
        {"inside bar 1", snapshotOf({{0, 1}, {1919, 2}}, 3), {{1, 1}, {2, 1}}, 2 * 68 + 38, 72},
        {"empty", snapshotOf({{0, 0}}, 1), {{1, 1}}, 106, 24},
        // 3/4 from bar 2: bar 2 starts at 1920, bar 3 at 3360.
        {"meter change",
         snapshotOf({{3360, 5}}, 2, {{4, 4, 1}, {3, 4, 2}}),
         {{5, 3}},
         5 * 68 + 38,
         48},
    };
    for (const Case& c : cases) {
        const BarsLayoutStruct layout = computeBarSpans(c.snapshot);
        EXPECT_EQ(layout.spans, c.spans) << c.name;
        EXPECT_EQ(layout.width, c.width) << c.name;
        EXPECT_EQ(layout.canvasHeight, c.height) << c.name;
    }
}

// 33 empty format-1 tracks: 32 boxes over bar 1, 106 by 792; format 0 shows its one track.
// Taking the snapshot leaves every track as it was, in its time form.
TEST(BarsOverviewModel, SnapshotOfTracks) {
    meterMap.removeAll();
    Tracks empty;
    for (int i = 0; i < 33; ++i) empty.add({});
    BarsLayoutStruct layout = computeBarSpans(takeBarsSnapshot(empty.list, 1, meterMap, 480));
    EXPECT_EQ(layout.spans.size(), 32u);
    EXPECT_EQ(layout.spans.front(), (BarSpanStruct{1, 1}));
    EXPECT_EQ(layout.width, 106);
    EXPECT_EQ(layout.canvasHeight, 792);

    Tracks one;
    IMidiTrack& track = one.add({3840, 100, 3000});
    const ITrack::EventList before = track.events();
    layout = computeBarSpans(takeBarsSnapshot(one.list, 0, meterMap, 480));
    ASSERT_EQ(layout.spans.size(), 1u);
    EXPECT_EQ(layout.spans.front(), (BarSpanStruct{track.lastBar(), 3}));
    EXPECT_EQ(track.isAbsolute(), 0);
    ASSERT_EQ(track.events().numberOfElements(), before.numberOfElements());
    for (std::size_t i = 1; i <= before.numberOfElements(); ++i)
        EXPECT_TRUE(track.events().elementAtPosition(i) == before.elementAtPosition(i)) << i;
}

// Refreshes during a computation give exactly one more computation, of the newest snapshot.
TEST(BarsWorker, RefreshesDuringAComputationGiveOneMore) {
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    std::vector<int> widths;
    {
        BarsWorker worker([&](BarsLayoutStruct layout) {
            std::unique_lock<std::mutex> lock(mutex);
            widths.push_back(layout.width);
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
        worker.refresh(snapshotOf({{0, 1}}, 1));
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return widths.size() == 1; });
        }
        worker.refresh(snapshotOf({{0, 2}}, 1));
        worker.refresh(snapshotOf({{0, 3}}, 1));
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        changed.notify_all();
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return widths.size() == 2; });
    }
    EXPECT_EQ(widths, (std::vector<int>{106, 3 * 68 + 38}));
}
