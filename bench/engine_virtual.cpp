// The engine's threads playing a dense sequence through the virtual MIDI device: 16 tracks
// of sixteenth notes at 120 bpm, at the default 5 ms interval and at 1 ms. Each note-on's
// delivery (steady clock) is compared with its ideal time from the music's start:
// lateness p50/p99/max, the drift between the first and the last second, and the CPU time
// of the engine's threads as a share of one core. The second argument shifts track t by t
// ticks, so its notes fall between the timer's steps rather than on them.
// KESTRUNE_BENCH_SECONDS shortens the run (60 s of music by default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "bench/BenchStatistics.hpp"
#include "bench/DenseSequence.hpp"
#include "engine/transport/IMidiEngine.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

namespace {

void BM_EngineVirtual(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    const bool offGrid = state.range(1) != 0;
    const int seconds = secondsOfMusic(60);
    const int notesPerTrack = seconds * 8;
    for (auto _ : state) {
        auto backend = std::make_unique<RtMidiVirtualBackend>();
        RtMidiVirtualBackend* device = backend.get();
        rtmidiInstallBackend(std::move(backend));
        device->setLogLimit(static_cast<std::size_t>(kTracks) * notesPerTrack * 2 + 1000);
        auto midi = bringUpMidi(IString(""));
        if (!midi) {
            state.SkipWithError("the virtual device is not there");
            break;
        }

        auto tracks = denseTracks(midi.get(), notesPerTrack, offGrid);
        ISequence<IMidiTrack*> sequence;
        for (auto& track : tracks) sequence.addAsLast(track.get());

        auto engine = std::make_unique<IMidiEngine>(midi.get(), interval);
        engine->setThru(false);
        engine->setSequence(&sequence);
        const std::int64_t cpuBefore = engine->threadCpuNanoseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        engine->start(false);
        const std::size_t expected = static_cast<std::size_t>(kTracks) * notesPerTrack * 2;
        device->waitForLog(expected, std::chrono::seconds(seconds + 10));
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const std::int64_t cpu = engine->threadCpuNanoseconds() - cpuBefore;
        engine->halt();

        RtMidiClock::SteadyClock::time_point origin;
        rtmidiClock().instantOf(engine->musicStartMs(), origin);
        std::vector<double> lateness;
        std::vector<double> first;
        std::vector<double> last;
        std::vector<int> seen(kTracks, 0);
        for (const RtMidiLogEntry& entry : device->log()) {
            if (entry.bytes.size() < 3 || (entry.bytes[0] & 0xF0) != 0x90) continue;
            const int channel = entry.bytes[0] & 0x0F;
            const double ideal =
                (seen[channel]++ * kSixteenth + (offGrid ? channel : 0)) * kMsPerTick;
            const double at = std::chrono::duration<double, std::milli>(entry.at - origin).count();
            const double late = at - ideal;
            lateness.push_back(late);
            if (ideal < 1000) first.push_back(late);
            if (ideal >= (seconds - 1) * 1000.0) last.push_back(late);
        }
        state.counters["notes"] = static_cast<double>(lateness.size());
        state.counters["late_p50_ms"] = percentile(lateness, 0.5);
        state.counters["late_p99_ms"] = percentile(lateness, 0.99);
        state.counters["late_max_ms"] =
            lateness.empty() ? 0 : *std::max_element(lateness.begin(), lateness.end());
        state.counters["drift_ms"] = median(last) - median(first);
        state.counters["cpu_pct_core"] = 100.0 * static_cast<double>(cpu) / 1e9 / wallSeconds;
        engine.reset();
        midi.reset();
        rtmidiShutdown();
    }
}

BENCHMARK(BM_EngineVirtual)
    ->Args({5, 0})
    ->Args({1, 0})
    ->Args({5, 1})
    ->Args({1, 1})
    ->ArgNames({"interval_ms", "off_grid"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
}  // namespace
