// The engine's model pieces on a dense sequence: 16 tracks of sixteenth notes at 120 bpm
// for 60 s of music, merged and played in simulated steps of the default 5 ms and of
// 1 ms. Reports the CPU time of the merge and play work per second of music, and the
// lateness of every note against its ideal time (from the step grid alone, as the
// simulated clock never oversleeps), and the drift of the last note.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/PlayStep.hpp"
#include "engine/core/PlaybackMerger.hpp"

namespace {
constexpr int kTracks = 16;
constexpr int kSeconds = 60;
constexpr int kSixteenth = 120;               // ticks at 480 per quarter
constexpr int kNotesPerTrack = kSeconds * 8;  // 8 sixteenths a second at 120 bpm

class ListSource : public IPlaybackSource {
  public:
    explicit ListSource(int track) {
        for (int i = 0; i < kNotesPerTrack; ++i) {
            MidiMessageStruct on{};
            on.time = i * kSixteenth;
            on.track = track;
            on.status = static_cast<std::uint8_t>(0x90 + (track & 15));
            on.data1 = static_cast<std::uint8_t>(36 + track);
            on.data2 = 100;
            MidiMessageStruct off = on;
            off.time += kSixteenth / 2;
            off.status = static_cast<std::uint8_t>(0x80 + (track & 15));
            m_messages.push_back(on);
            m_messages.push_back(off);
        }
    }
    bool peekMessage(MidiMessageStruct& message) override {
        if (m_next >= m_messages.size()) return false;
        message = m_messages[m_next];
        return true;
    }
    void skipMessage() override { ++m_next; }

  private:
    std::vector<MidiMessageStruct> m_messages;
    std::size_t m_next = 0;
};

class TimingSender : public IMidiSender {
  public:
    void send(const MidiMessageStruct* messages, int count) override {
        for (int i = 0; i < count; ++i) deliveredAt.push_back(nowMs);
    }
    void sendAt(const MidiMessageStruct* messages, const std::int64_t* dueNs, int count,
                bool withdrawable) override {
        for (int i = 0; i < count; ++i) deliveredAt.push_back(std::max(nowMs, dueNs[i] / 1000000));
    }
    std::int64_t withdraw(std::int64_t fromNs) override { return fromNs; }
    std::int64_t nowMs = 0;
    std::vector<std::int64_t> deliveredAt;
};

class NullNotifier : public IEngineNotifier {
  public:
    void post(int) override {}
};

void playDenseSequence(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    double p50 = 0, p99 = 0, worst = 0, drift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<ListSource>> tracks;
        std::vector<IPlaybackSource*> sources;
        for (int t = 0; t < kTracks; ++t) {
            tracks.push_back(std::make_unique<ListSource>(t + 2));
            sources.push_back(tracks.back().get());
        }
        auto queue = std::make_unique<PlaybackQueue>();
        TimingSender sender;
        sender.deliveredAt.reserve(kTracks * kNotesPerTrack * 2);
        NullNotifier notifier;
        PlayStep step(*queue, sender, notifier);
        step.start(1, 0, 4, 4);
        PlaybackMerger merger;
        state.ResumeTiming();

        merger.merge(*queue, sources.data(), sources.size(), false);
        for (std::int64_t now = 0; now <= (kSeconds + 1) * 1000; now += interval) {
            sender.nowMs = now;
            const PlayStepResultStruct result = step.step(now, now == 0 ? 0 : interval, {});
            if (result.refill) merger.merge(*queue, sources.data(), sources.size(), false);
        }

        state.PauseTiming();
        // Messages leave in time order: message k of the merged order is the k-th ideal time.
        std::vector<double> lateness;
        std::vector<double> ideal;
        for (int t = 0; t < kTracks; ++t)
            for (int i = 0; i < kNotesPerTrack; ++i) {
                ideal.push_back(i * kSixteenth * 500000.0 / 480000.0);
                ideal.push_back((i * kSixteenth + kSixteenth / 2) * 500000.0 / 480000.0);
            }
        std::sort(ideal.begin(), ideal.end());
        for (std::size_t k = 0; k < sender.deliveredAt.size() && k < ideal.size(); ++k)
            lateness.push_back(static_cast<double>(sender.deliveredAt[k]) - ideal[k]);
        drift = lateness.empty() ? 0 : lateness.back();
        std::sort(lateness.begin(), lateness.end());
        if (!lateness.empty()) {
            p50 = lateness[lateness.size() / 2];
            p99 = lateness[lateness.size() * 99 / 100];
            worst = lateness.back();
        }
        state.ResumeTiming();
    }
    state.counters["late_p50_ms"] = p50;
    state.counters["late_p99_ms"] = p99;
    state.counters["late_max_ms"] = worst;
    state.counters["drift_last_ms"] = drift;
    // CPU per second of music, as a share of one core.
    state.counters["cpu_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK(playDenseSequence)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);
