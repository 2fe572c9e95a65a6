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
#include "bench/TenMinuteWave.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/AudioDevice.hpp"

namespace {

using namespace tenminutewave;

void robotzCommand(benchmark::State& state) {
    OfflineAudio audio;
    {
        WaveStruct wave;
        fillWave(wave, sampleFlag16Bit);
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
}

}  // namespace

BENCHMARK(robotzCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
