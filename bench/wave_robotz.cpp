// Robotz over ten minutes of 44.1 kHz 16-bit stereo as the editor's command runs it
// (runWaveCommand): the buffer filled from both channels, the effect on each, the store. The
// "realtime" counter is how many times faster than the wave's own length that runs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/WaveEditorCommands.hpp"
#include "audio/WaveEditorConstants.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/AudioDevice.hpp"

namespace {

constexpr std::uint32_t rate = 44100;
constexpr std::uint32_t frames = 10 * 60 * rate;

std::vector<unsigned char> sineBytes(double step) {
    std::vector<unsigned char> bytes(2 * static_cast<std::size_t>(frames));
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto value =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::sin(i * step) * 12000));
        bytes[2 * i] = static_cast<unsigned char>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(value >> 8);
    }
    return bytes;
}

void robotzCommand(benchmark::State& state) {
    setenv("KESTRUNE_AUDIO", "offline", 1);
    audioStartup();
    audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate});
    audioReserveVoices(audioMaximumVoices);
    reservedAudioVoices = audioMaximumVoices;
    freeAudioVoices = audioMaximumVoices;
    {
        WaveStruct wave;
        wave.right = std::make_unique<IWaveSound>();
        const auto left = sineBytes(0.01), right = sineBytes(0.013);
        wave.left->takeSamples(left.data(), static_cast<std::uint32_t>(left.size()), rate,
                               sampleFlag16Bit, IWaveSound::panLeft);
        wave.right->takeSamples(right.data(), static_cast<std::uint32_t>(right.size()), rate,
                                sampleFlag16Bit, IWaveSound::panRight);
        WaveSamples clipboard;
        WaveCommandInput robotz;
        robotz.id = kWaveRobotzCommand;
        robotz.start = 0;
        robotz.end = frames;
        for (auto _ : state)
            if (!runWaveCommand(wave, robotz, clipboard).stored)
                state.SkipWithError("store failed");
        state.counters["realtime"] = benchmark::Counter(
            static_cast<double>(frames) / rate * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate);
    }
    reservedAudioVoices = 0;
    freeAudioVoices = 0;
    audioShutdown();
}

}  // namespace

BENCHMARK(robotzCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
