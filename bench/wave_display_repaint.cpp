// A repaint of the wave editor's lower display, 786 x 300 pixels, for ten minutes of
// 44.1 kHz 16-bit stereo with a selection and the position line: the whole drawing as a
// paint request makes it, through the window's picture.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/IWaveDisplay.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IScreenshot.hpp"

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

void lowerDisplayRepaint(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
                               sampleFlag16Bit | sampleFlagStereo, IWaveSound::panLeft);
        wave.right->takeSamples(right.data(), static_cast<std::uint32_t>(right.size()), rate,
                                sampleFlag16Bit | sampleFlagStereo, IWaveSound::panRight);
        IFrameWindow frame(1, IWindow::desktopWindow(), nullptr,
                           IRectangle(IPoint(0, 0), ISize(786, 300)));
        IWaveDisplay display(16325, &frame, &frame);
        display.setWave(&wave);
        frame.setClient(&display);
        frame.show();
        IApplication::current().processEvents();
        windowPixel(display, IPoint(0, 0));
        display.model().setShowPosition(true);
        display.model().setSelection(3 * 60 * rate, 5 * 60 * rate);
        display.model().setPosition(4 * 60 * rate);
        for (auto _ : state) benchmark::DoNotOptimize(windowPixel(display, IPoint(400, 150)));
        state.counters["width"] = display.size().width();
    }
    reservedAudioVoices = 0;
    freeAudioVoices = 0;
    audioShutdown();
}

}  // namespace

BENCHMARK(lowerDisplayRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
