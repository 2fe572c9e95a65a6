// The lower display's trace points for ten minutes of 44.1 kHz 16-bit stereo at 786 pixels:
// the model's share of a repaint.

#include <benchmark/benchmark.h>

#include <vector>

#include "audio/WaveDisplayModel.hpp"

namespace {

void tracePointsOfTenMinutes(benchmark::State& state) {
    const std::uint32_t frames = 10 * 60 * 44100;
    std::vector<unsigned char> bytes(2 * static_cast<std::size_t>(frames), 0x11);
    SampleStruct sample{};
    sample.data = bytes.data();
    sample.length = static_cast<std::uint32_t>(bytes.size());
    sample.rate = 44100;
    sample.flags = sampleFlag16Bit;
    const WaveLanes lanes = waveLanesFor(400, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracePoints(sample, 786, lanes.left));
        benchmark::DoNotOptimize(tracePoints(sample, 786, lanes.right));
    }
}

}  // namespace

BENCHMARK(tracePointsOfTenMinutes)->Unit(benchmark::kMicrosecond);
