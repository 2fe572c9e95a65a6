// The JACK output's share of the process callback: 32 looping voices mixed in the callback
// of a dummy server at 48 kHz (so every voice resamples), 256 frames a cycle. Counters:
// the mean and worst time of our output's part of a cycle, the cycle's length, their ratio
// ("load"), and the server's own DSP load.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audiodev/AudioDevice.hpp"
#include "platform/sound/IJackClient.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

namespace {

// Two stamps registered on either side of the output time its work inside the server's callback,
// while the benchmark thread sleeps and then reads the sums. In each cycle the first stamp stores
// a clock value, and the second subtracts it and adds the difference to its totals. Registration
// order is therefore what makes the figures right: first stamp, audio startup and output setup,
// second stamp.
constexpr unsigned serverRate = 48000;
constexpr unsigned periodFrames = 256;

// Participants run in the order they were added: one before the output and one after it
// bracket the output's work in each cycle.
class CycleStamp : public IJackParticipant {
  public:
    explicit CycleStamp(CycleStamp* begin = nullptr) : m_begin(begin) {}
    void process(std::uint32_t) override {
        auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // A stamp built without a partner only records the time; one with a partner does the
        // accounting.
        if (!m_begin) {
            m_stamp.store(now, std::memory_order_relaxed);
            return;
        }
        // Both stamps run in turn within the same callback, so the value read here belongs to this
        // cycle and relaxed ordering is enough.
        long long spent = now - m_begin->m_stamp.load(std::memory_order_relaxed);
        m_total.fetch_add(spent, std::memory_order_relaxed);
        m_cycles.fetch_add(1, std::memory_order_relaxed);
        // A separate load and store can keep the maximum because only the callback writes it.
        if (spent > m_worst.load(std::memory_order_relaxed))
            m_worst.store(spent, std::memory_order_relaxed);
    }
    std::atomic<long long> m_stamp{0}, m_total{0}, m_worst{0}, m_cycles{0};

  private:
    CycleStamp* m_begin;
};

SampleStruct* loopingSine(std::vector<SampleStruct*>& samples, int voice) {
    const std::uint16_t rates[] = {11025, 22050, 32000, 44100, 48000, 16000, 24000, 8000};
    auto* sample = new SampleStruct{};
    // Each voice gets its own loop length, from 44100 frames for voice 0 to 47231 for voice 31, so
    // the loops do not all wrap together.
    std::uint32_t frames = 44100 + 101 * voice;
    // Length and loop end count bytes, two for each 16-bit mono frame.
    sample->length = frames * 2;
    sample->loopEnd = sample->length;
    sample->rate = rates[voice % 8];
    sample->flags = sampleFlag16Bit | sampleFlagLoop;
    audioAllocateData(sample);
    for (std::uint32_t i = 0; i < frames; ++i) {
        auto value =
            static_cast<std::int16_t>(std::lround(6000 * std::sin(i * 0.01 * (voice + 1))));
        // Samples are stored low byte first, so -2 (0xFFFE) becomes 0xFE, 0xFF.
        sample->data[2 * i] = static_cast<unsigned char>(value & 0xFF);
        sample->data[2 * i + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
    }
    audioCommitData(sample, 0, sample->length);
    samples.push_back(sample);
    return sample;
}

void BM_JackOutputCallback(benchmark::State& state) {
    JackTestServer server;
    if (!JackTestServer::jackdInstalled() || !server.start(serverRate, periodFrames)) {
        state.SkipWithError("no jackd to run against");
        return;
    }
    setenv("KESTRUNE_AUDIO", "jack", 1);
    IJackClient& client = IJackClient::instance();
    client.open();
    CycleStamp begin;
    CycleStamp end(&begin);
    client.addParticipant(&begin);
    audioStartup();
    audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate});
    client.addParticipant(&end);
    audioReserveVoices(audioMaximumVoices);
    std::vector<SampleStruct*> samples;
    std::vector<AudioVoice> voices;
    for (int v = 0; v < audioMaximumVoices; ++v) {
        AudioVoice voice = 0;
        audioOpenVoice(voice);
        audioAttach(voice, loopingSine(samples, v));
        audioSetPan(voice, v * 8);
        audioPlay(voice);
        voices.push_back(voice);
    }
    float serverLoad = 0;
    // The sleep only lets the callback run: at 187.5 cycles a second, three seconds give about 562
    // cycles.
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        serverLoad = client.cpuLoad();
    }
    // At least 1, so that a run without cycles reports a mean of 0 instead of dividing by zero.
    long long cycles = std::max<long long>(end.m_cycles.load(), 1);
    double meanUs = end.m_total.load() / 1000.0 / cycles;
    // 256 frames at 48 kHz last about 5333 µs, so a mean of 533 µs reads as a load of about 10
    // percent.
    double cycleUs = 1e6 * periodFrames / serverRate;
    state.counters["cycles"] = static_cast<double>(cycles);
    state.counters["mean_us"] = meanUs;
    state.counters["worst_us"] = end.m_worst.load() / 1000.0;
    state.counters["cycle_us"] = cycleUs;
    state.counters["load_pct"] = 100.0 * meanUs / cycleUs;
    state.counters["server_dsp_pct"] = serverLoad;

    client.removeParticipant(&end);
    for (AudioVoice voice : voices) audioCloseVoice(voice);
    // Samples go only after the voices playing them are closed, and each one's data is released
    // while its struct still exists.
    for (SampleStruct* sample : samples) {
        audioReleaseData(sample);
        delete sample;
    }
    audioShutdown();
    client.removeParticipant(&begin);
    client.close();
    server.stop();
}

}  // namespace

// One iteration is enough because its length is the fixed sleep, and real time is used because a
// sleeping thread spends almost no CPU time.
BENCHMARK(BM_JackOutputCallback)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
