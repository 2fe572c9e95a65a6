// Reading and writing a track chunk of 1,000,000 events, and the memory an event takes
// once read.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <sstream>
#include <string>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"

namespace {

constexpr int kEvents = 1000000;

// Heap in use, large (mapped) blocks included.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

CEvent eventOf(int time, unsigned char kind, std::initializer_list<int> bytes) {
    CEvent::Bytes list;
    for (int b : bytes) list.addAsLast(static_cast<unsigned char>(b));
    return CEvent(time, static_cast<char>(kind), list);
}

// Notes with running status, a controller now and then, a text every 10,000 events.
void fillTrack(IMidiTrack& track) {
    for (int i = 0; i < kEvents; ++i) {
        const int note = 36 + i % 48;
        // This test has to come before the controller's: 9,999 also leaves 49 when divided by 50.
        // The million events thus hold 100 texts and 19,900 controllers.
        if (i % 10000 == 9999)
            track.appendEvent(eventOf(0, kKindMeta, {0x01, 0x04, 'm', 'a', 'r', 'k'}));
        else if (i % 50 == 49)
            track.appendEvent(eventOf(3, kKindChannel, {0xB0, 7, i % 128}));
        else
            track.appendEvent(
                eventOf(i % 2 ? 120 : 0, kKindChannel, {0x90, note, i % 2 ? 0 : 100}));
    }
    track.computeLength();
}

const std::string& chunkBytes() {
    // The lambda runs once, on the first call. Later calls return the same string, so the
    // reference stays valid and the track isn't built and written again when the benchmark
    // function is rerun.
    static const std::string bytes = [] {
        IMidiTrack track(2, nullptr, nullptr);
        fillTrack(track);
        std::ostringstream out(std::ios::binary);
        track.write(out);
        return out.str();
    }();
    return bytes;
}

void BM_WriteChunk(benchmark::State& state) {
    IMidiTrack track(2, nullptr, nullptr);
    fillTrack(track);
    std::size_t written = 0;
    for (auto _ : state) {
        std::ostringstream out(std::ios::binary);
        track.write(out);
        written = out.str().size();
        benchmark::DoNotOptimize(written);
    }
    // Each pass writes the same unchanged track to a new stream, so the size from the last pass
    // times the number of passes gives the total bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.counters["events"] = kEvents;
}
BENCHMARK(BM_WriteChunk)->Unit(benchmark::kMillisecond);

void BM_ReadChunk(benchmark::State& state) {
    const std::string& bytes = chunkBytes();
    double perEvent = 0;
    for (auto _ : state) {
        std::istringstream in(bytes, std::ios::binary);
        state.PauseTiming();
        // Taken after the input stream has made its own copy of the chunk, so that copy is in the
        // starting figure and doesn't count towards the events.
        const std::size_t before = heapInUse();
        state.ResumeTiming();
        auto track = std::make_unique<IMidiTrack>(2, nullptr, nullptr);
        track->read(in);
        state.PauseTiming();
        // The difference covers the track object as well as its events, spread over the number of
        // events read. Each pass overwrites the figure, so the counter shows the last one.
        perEvent = static_cast<double>(heapInUse() - before) /
                   static_cast<double>(track->numberOfEvents());
        // Freeing the track while the timer is paused keeps its destruction out of the read time,
        // and the next pass starts without it on the heap.
        track.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["heap_bytes_per_event"] = perEvent;
    state.counters["sizeof_CEvent"] = sizeof(CEvent);
    state.counters["chunk_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadChunk)->Unit(benchmark::kMillisecond);

void BM_BuildPlaybackList(benchmark::State& state) {
    IMidiTrack track(2, nullptr, nullptr);
    fillTrack(track);
    for (auto _ : state) {
        track.buildPlaybackList();
        benchmark::DoNotOptimize(track.playbackList().numberOfElements());
    }
    // Counts the events in the track, not the entries of the playback list built from them.
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_BuildPlaybackList)->Unit(benchmark::kMillisecond);

}  // namespace
