// Converting a track of 1,000,000 events to absolute times and back.

#include <benchmark/benchmark.h>

#include "sequence/Mtrack.hpp"

namespace {

ITrack noteTrack(int events) {
    ITrack track(2);
    CEvent::Bytes bytes;
    for (int b : {0x90, 60, 100}) bytes.addAsLast(static_cast<unsigned char>(b));
    // Events 0, 7, 14 and so on get delta 0 and share the time of the event before them, so the
    // conversion also meets chords.
    for (int i = 0; i < events; ++i) track.appendEvent(CEvent(i % 7 == 0 ? 0 : 120, 0, bytes));
    return track;
}

void BM_ToAbsoluteAndDeltaTimes(benchmark::State& state) {
    ITrack track = noteTrack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        track.toAbsoluteTimes();
        // Going back to deltas gives the next iteration the same starting state. One item is a
        // round trip of one event.
        track.toDeltaTimes();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ToAbsoluteAndDeltaTimes)->Arg(1000000)->Unit(benchmark::kMillisecond);
