// A repaint of the wave editor's lower display, 786 x 300 pixels, for ten minutes of
// 44.1 kHz 16-bit stereo with a selection and the position line: the whole drawing as a
// paint request makes it, through the window's picture.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/IWaveDisplay.hpp"
#include "bench/TenMinuteWave.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IScreenshot.hpp"

namespace {

using namespace tenminutewave;

void lowerDisplayRepaint(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    OfflineAudio audio;
    {
        WaveStruct wave;
        fillWave(wave, sampleFlag16Bit | sampleFlagStereo);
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
}

}  // namespace

BENCHMARK(lowerDisplayRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
