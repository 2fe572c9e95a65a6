// The engine's threads playing a dense sequence through the JACK backend (KESTRUNE_MIDI=jack):
// 16 tracks of sixteenth notes at 120 bpm, at the default 5 ms interval and at 1 ms, on a
// dummy server of its own at 44.1 kHz with 256-frame periods. A test client records the
// frame each note-on reaches it; the lateness is that frame against the note's ideal frame
// (the music's start plus the note's time): p50/p99/max and min, the drift between the
// first and the last second, the CPU time of the engine's threads as a share of one core,
// and the server's xruns and troubled cycles (the test client woken more than a period
// late, or the period off by 2 %), which tell how fair a run was.
// KESTRUNE_BENCH_SECONDS sets the length (20 s of music by default);
// KESTRUNE_BENCH_JACK_SERVER names a running server to measure on instead (one started
// with -R, say: the tests' own server runs without real-time threads).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/BenchStatistics.hpp"
#include "bench/DenseSequence.hpp"
#include "engine/transport/IMidiEngine.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/sound/IJackClient.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

namespace {

// The lateness in frames of each note-on the peer kept, against music start + its time.
void reportLateness(benchmark::State& state, const JackMidiPeer& peer, std::int64_t musicStartMs,
                    int seconds) {
    RtMidiClock::SteadyClock::time_point origin;
    rtmidiClock().instantOf(musicStartMs, origin);
    const jack_time_t originUsecs = JackMidiPeer::usecsAt(origin);
    std::vector<double> lateness, first, last;
    std::vector<int> seen(kTracks, 0);
    for (std::size_t i = 0; i < peer.keptCount(); ++i) {
        const JackMidiPeerEvent& event = peer.kept(i);
        if (event.size < 3 || (event.bytes[0] & 0xF0) != 0x90) continue;
        const int channel = event.bytes[0] & 0x0F;
        const double idealMs = seen[channel]++ * kSixteenth * kMsPerTick;
        const double late =
            peer.framesLate(event, originUsecs + static_cast<jack_time_t>(idealMs * 1000.0));
        lateness.push_back(late);
        if (idealMs < 1000) first.push_back(late);
        if (idealMs >= (seconds - 1) * 1000.0) last.push_back(late);
    }
    state.counters["notes"] = static_cast<double>(lateness.size());
    state.counters["lost"] =
        static_cast<double>(kTracks) * seconds * 8 - static_cast<double>(lateness.size());
    state.counters["min_frames"] =
        lateness.empty() ? 0 : *std::min_element(lateness.begin(), lateness.end());
    state.counters["p50_frames"] = percentile(lateness, 0.5);
    state.counters["p99_frames"] = percentile(lateness, 0.99);
    state.counters["max_frames"] =
        lateness.empty() ? 0 : *std::max_element(lateness.begin(), lateness.end());
    state.counters["drift_frames"] = median(last) - median(first);
    state.counters["xruns"] = peer.xruns();
    state.counters["troubled_cycles"] = peer.troubles() - peer.xruns();
}

void BM_EngineJack(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    const int seconds = secondsOfMusic(20);
    const int notesPerTrack = seconds * 8;
    JackTestServer server;
    if (const char* given = std::getenv("KESTRUNE_BENCH_JACK_SERVER")) {
        setenv("JACK_DEFAULT_SERVER", given, 1);
    } else if (!JackTestServer::jackdInstalled() || !server.start(44100, 256)) {
        state.SkipWithError("jackd is missing or does not start");
        return;
    }
    setenv("KESTRUNE_MIDI", "jack", 1);
    for (auto _ : state) {
        // Each pass on a fresh peer: the events it keeps are this pass's only.
        JackMidiPeer peer(static_cast<std::size_t>(kTracks) * notesPerTrack * 2 + 1000);
        if (!peer.open()) {
            state.SkipWithError("the test client does not open");
            break;
        }
        rtmidiShutdown();  // the next call brings the backend up with the peer's ports in it
        auto midi = bringUpMidi(IString(std::string("MPU ") + JackMidiPeer::clientName + ":in"));
        if (!midi) {
            state.SkipWithError("the test client's input is not among the devices");
            break;
        }
        auto tracks = denseTracks(midi.get(), notesPerTrack);
        ISequence<IMidiTrack*> sequence;
        for (auto& track : tracks) sequence.addAsLast(track.get());

        auto engine = std::make_unique<IMidiEngine>(midi.get(), interval);
        engine->setThru(false);
        engine->setSequence(&sequence);
        const std::int64_t cpuBefore = engine->threadCpuNanoseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        engine->start(false);
        peer.waitForEvents(static_cast<std::size_t>(kTracks) * notesPerTrack * 2,
                           std::chrono::seconds(seconds + 10));
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["cpu_pct_core"] =
            100.0 * static_cast<double>(engine->threadCpuNanoseconds() - cpuBefore) / 1e9 /
            wallSeconds;
        engine->halt();
        reportLateness(state, peer, engine->musicStartMs(), seconds);
        engine.reset();
        midi.reset();
        rtmidiShutdown();
        peer.close();
    }
    IJackClient::instance().close();
}

BENCHMARK(BM_EngineJack)
    ->Arg(5)
    ->Arg(1)
    ->ArgName("interval_ms")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
}  // namespace
