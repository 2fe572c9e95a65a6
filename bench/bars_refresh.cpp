// The bars overview's refresh over 33 tracks of 1,000,000 events in all: what the GUI
// thread spends taking the snapshot, and the time until the worker has the boxes.

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "views/BarsWorker.hpp"

namespace {

constexpr int kTracks = 33;
constexpr int kEvents = 1000000;

struct Sequence {
    ISequence<IMidiTrack*> tracks;
    Sequence() {
        CEvent::Bytes bytes;
        for (int b : {0x90, 60, 100}) bytes.addAsLast(static_cast<unsigned char>(b));
        for (int t = 1; t <= kTracks; ++t) {
            auto* track = new IMidiTrack(t, nullptr, nullptr);
            // Integer division gives each track 30,303 events, so 33 tracks hold 999,999. Every
            // seventh event, starting with the first, has time 0 and the others 120.
            for (int i = 0; i < kEvents / kTracks; ++i)
                track->appendEvent(CEvent(i % 7 == 0 ? 0 : 120, 0, bytes));
            tracks.addAsLast(track);
        }
    }
    // The list holds plain pointers, so the tracks made with new in the constructor have to be
    // deleted here.
    ~Sequence() {
        for (IMidiTrack* track : tracks) delete track;
    }
};

void BM_BarsSnapshotOnGuiThread(benchmark::State& state) {
    Sequence sequence;
    for (auto _ : state) {
        BarsSnapshotStruct snapshot = takeBarsSnapshot(sequence.tracks, 1, meterMap, 480);
        benchmark::DoNotOptimize(snapshot);
    }
}

void BM_BarsRefreshUntilComputed(benchmark::State& state) {
    Sequence sequence;
    std::mutex mutex;
    std::condition_variable done;
    int computed = 0;
    // Declared after the mutex, the condition variable and the counter, the worker is destroyed
    // before them, so its callback can't outlive what it captures by reference.
    BarsWorker worker([&](BarsLayoutStruct) {
        std::lock_guard<std::mutex> lock(mutex);
        ++computed;
        done.notify_all();
    });
    for (auto _ : state) {
        const int before = computed;
        worker.refresh(takeBarsSnapshot(sequence.tracks, 1, meterMap, 480));
        std::unique_lock<std::mutex> lock(mutex);
        // Comparing the counter with its value before the refresh lets the wait return at once
        // when the callback has already run, so an early notification isn't lost.
        done.wait(lock, [&] { return computed > before; });
    }
}

}  // namespace

BENCHMARK(BM_BarsSnapshotOnGuiThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarsRefreshUntilComputed)->Unit(benchmark::kMillisecond);
