// Heap bytes per event of a 3-byte channel message inside a track's event list, counted
// with glibc's allocator statistics.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "sequence/Mtrack.hpp"

namespace {

constexpr int kEvents = 1000000;

// Small blocks and blocks mapped on their own (a big list) both count.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

CEvent channelMessage(int time) {
    CEvent::Bytes bytes;
    for (int b : {0x90, 60, 100}) bytes.addAsLast(static_cast<unsigned char>(b));
    return CEvent(time, 0, bytes);
}

// Appended one by one, as a file reader does: the list grows by doubling.
void BM_HeapBytesPerEventAppended(benchmark::State& state) {
    double perEvent = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        ITrack track(2);
        for (int i = 0; i < kEvents; ++i) track.appendEvent(channelMessage(10));
        perEvent = static_cast<double>(heapInUse() - before) / kEvents;
        benchmark::DoNotOptimize(track.numberOfEvents());
    }
    state.counters["heap_bytes_per_event"] = perEvent;
    state.counters["sizeof_CEvent"] = sizeof(CEvent);
}

// A copy of a track holds its list in a block of the exact size.
void BM_HeapBytesPerEventCopied(benchmark::State& state) {
    ITrack source(2);
    for (int i = 0; i < kEvents; ++i) source.appendEvent(channelMessage(10));
    double perEvent = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        ITrack copy(source);
        perEvent = static_cast<double>(heapInUse() - before) / kEvents;
        benchmark::DoNotOptimize(copy.numberOfEvents());
    }
    state.counters["heap_bytes_per_event"] = perEvent;
}

}  // namespace

BENCHMARK(BM_HeapBytesPerEventAppended)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapBytesPerEventCopied)->Iterations(3)->Unit(benchmark::kMillisecond);
