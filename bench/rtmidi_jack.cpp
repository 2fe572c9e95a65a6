// Timed sends through the JACK backend on a dummy server of its own (44.1 kHz, 256-frame
// periods): a dense sequence of 16 tracks of sixteenth notes at 120 bpm (16 note-ons
// together every 125 ms, their note-offs 62 ms later) for 5 s, each sent 100 ms ahead
// with its time stamp. A test client records the frame each message reaches it; the
// lateness is that frame minus the frame of the message's time stamp. The second run
// hands messages to JACK at their time instead of ahead (no output lead), as a backend
// without frame placement would. Xruns and troubled cycles (the test client woken more
// than a period late, or the server's period off by 2 %) tell how fair a run was.

#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiJackBackend.hpp"
#include "platform/sound/IJackClient.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

namespace {

constexpr int tracks = 16;
constexpr int steps = 40;  // sixteenths: 5 s at 120 bpm
constexpr std::uint32_t stepMs = 125;
constexpr std::uint32_t gateMs = 62;
constexpr std::uint32_t aheadMs = 100;

class NoLeadJackBackend : public RtMidiJackBackend {
  public:
    std::uint32_t outputLeadMs() const override { return 0; }
};

RtMidiHandle instanceNamed(const std::string& name) {
    int count = 0;
    rtmidiInstanceCount(count);
    std::vector<RtMidiInstanceRecord> records(count);
    rtmidiInstanceList(count, records.data());
    for (const RtMidiInstanceRecord& record : records) {
        if (std::string(record.name, strnlen(record.name, sizeof record.name)) == name)
            return record.handle;
    }
    return 0;
}

struct Timed {
    std::uint32_t due = 0;
    RtMidiMessage message;
};

std::vector<Timed> denseSequence(RtMidiHandle source, std::uint32_t start) {
    std::vector<Timed> sequence;
    for (int step = 0; step < steps; ++step) {
        for (int track = 0; track < tracks; ++track) {
            for (const bool on : {true, false}) {
                Timed timed;
                timed.due = start + static_cast<std::uint32_t>(step) * stepMs + (on ? 0 : gateMs);
                timed.message.instance = source;
                timed.message.time = static_cast<std::int32_t>(timed.due);
                timed.message.status = static_cast<std::uint8_t>((on ? 0x90 : 0x80) + track);
                timed.message.data1 = static_cast<std::uint8_t>(step % 128);
                timed.message.data2 = 100;
                sequence.push_back(timed);
            }
        }
    }
    std::stable_sort(sequence.begin(), sequence.end(),
                     [](const Timed& a, const Timed& b) { return a.due < b.due; });
    return sequence;
}

void runLateness(benchmark::State& state, std::unique_ptr<RtMidiJackBackend> backend) {
    // KESTRUNE_BENCH_JACK_SERVER names a running server to measure on instead, e.g. one
    // started with -R (real-time threads), which the tests' own server does without.
    JackTestServer server;
    const char* given = std::getenv("KESTRUNE_BENCH_JACK_SERVER");
    if (given != nullptr)
        setenv("JACK_DEFAULT_SERVER", given, 1);
    else if (!JackTestServer::jackdInstalled() || !server.start(44100, 256)) {
        state.SkipWithError("jackd is missing or does not start");
        return;
    }
    JackMidiPeer peer(1 << 16);
    if (!peer.open()) {
        state.SkipWithError("the test client does not open");
        return;
    }
    rtmidiInstallBackend(std::move(backend));
    const RtMidiHandle synth =
        instanceNamed(std::string("MPU ") + JackMidiPeer::clientName + ":in");
    RtMidiHandle player = 0;
    rtmidiEnableInstance(synth, RtMidiFlags::receive);
    rtmidiCreateInstance(rtmidiApplicationClass, player, "Player");
    rtmidiAddLink(player, synth);
    rtmidiTimer(RtMidiTimerRequest::start);

    std::vector<double> lateness;
    std::size_t lost = 0;
    for (auto _ : state) {
        const std::size_t before = peer.keptCount();
        const std::vector<Timed> sequence =
            denseSequence(player, rtmidiClock().milliseconds() + 200);
        // Each message is known by its status and key: track, on or off, and step.
        std::map<std::pair<int, int>, jack_time_t> ideal;
        for (std::size_t sent = 0; sent < sequence.size();) {
            std::size_t end = sent;
            while (end < sequence.size() &&
                   sequence[end].due <= rtmidiClock().milliseconds() + aheadMs)
                ++end;
            for (; sent < end; ++sent) {
                const RtMidiMessage& message = sequence[sent].message;
                if (rtmidiSend(&message, 1) != RtMidiResult::ok) continue;  // counted as lost below
                RtMidiClock::SteadyClock::time_point instant;
                rtmidiClock().instantOf(rtmidiClock().widen(sequence[sent].due), instant);
                ideal[{message.status, message.data1}] = JackMidiPeer::usecsAt(instant);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        peer.waitForEvents(before + sequence.size(), std::chrono::seconds(2));
        std::size_t matched = 0;
        for (std::size_t i = before; i < peer.keptCount(); ++i) {
            const JackMidiPeerEvent& event = peer.kept(i);
            const auto found = ideal.find({event.bytes[0], event.bytes[1]});
            if (found != ideal.end()) {
                lateness.push_back(peer.framesLate(event, found->second));
                ++matched;
            }
        }
        lost += sequence.size() - matched;
    }
    rtmidiShutdown();
    peer.close();
    IJackClient::instance().close();
    if (lateness.empty()) return;
    std::sort(lateness.begin(), lateness.end());
    auto at = [&](double q) {
        return lateness[static_cast<std::size_t>(q * (lateness.size() - 1))];
    };
    state.counters["notes"] = static_cast<double>(lateness.size());
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["xruns"] = peer.xruns();
    state.counters["troubled_cycles"] = peer.troubles() - peer.xruns();
    state.counters["min_frames"] = lateness.front();
    state.counters["p50_frames"] = at(0.5);
    state.counters["p99_frames"] = at(0.99);
    state.counters["max_frames"] = lateness.back();
}

void BM_JackTimedSendLateness(benchmark::State& state) {
    runLateness(state, std::make_unique<RtMidiJackBackend>());
}
void BM_JackTimedSendLatenessWithoutLead(benchmark::State& state) {
    runLateness(state, std::make_unique<NoLeadJackBackend>());
}

}  // namespace

BENCHMARK(BM_JackTimedSendLateness)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JackTimedSendLatenessWithoutLead)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
