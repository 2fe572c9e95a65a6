// insertEventAt on a track of 1,000,000 events: at random times, and at the end.

#include <benchmark/benchmark.h>

#include <random>

#include "sequence/Mtrack.hpp"

namespace {

constexpr int kEvents = 1000000;
constexpr int kSpacing = 120;

// Switching the empty track to absolute times first lets the loop pass running positions instead
// of gaps. Event i gets time i * 120, so 1,000,000 events end at 119,999,880, which still fits a
// 32-bit int.
ITrack absoluteNoteTrack(int events) {
    ITrack track(2);
    track.toAbsoluteTimes();
    CEvent::Bytes bytes;
    for (int b : {0x90, 60, 100}) bytes.addAsLast(static_cast<unsigned char>(b));
    for (int i = 0; i < events; ++i) track.appendEvent(CEvent(i * kSpacing, 0, bytes));
    return track;
}

CEvent noteOff() {
    CEvent::Bytes bytes;
    for (int b : {0x80, 60, 0}) bytes.addAsLast(static_cast<unsigned char>(b));
    return CEvent(0, 0, bytes);
}

// The track is built once, outside the timed loop, so inserted events pile up from one iteration
// to the next. The fixed seed repeats the same series of times on each run.
void BM_InsertEventAtRandomTime(benchmark::State& state) {
    ITrack track = absoluteNoteTrack(kEvents);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> time(0, kEvents * kSpacing);
    CEvent event = noteOff();
    for (auto _ : state) benchmark::DoNotOptimize(track.insertEventAt(event, time(random)));
    state.SetItemsProcessed(state.iterations());
}

void BM_InsertEventAtEnd(benchmark::State& state) {
    ITrack track = absoluteNoteTrack(kEvents);
    // Starts at 120,000,000, one spacing past the last event, and rises by one per insert, so each
    // new event is later than those before it.
    int next = kEvents * kSpacing;
    CEvent event = noteOff();
    for (auto _ : state) benchmark::DoNotOptimize(track.insertEventAt(event, next++));
    state.SetItemsProcessed(state.iterations());
}

void BM_InsertEventAtFront(benchmark::State& state) {
    ITrack track = absoluteNoteTrack(kEvents);
    CEvent event = noteOff();
    // Time 0 ties with the track's first event.
    for (auto _ : state) benchmark::DoNotOptimize(track.insertEventAt(event, 0));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_InsertEventAtRandomTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertEventAtEnd)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_InsertEventAtFront)->Unit(benchmark::kMicrosecond);
