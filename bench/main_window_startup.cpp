// The main window's start: construction with the audio library, recorder, real-time MIDI on
// the virtual device, the transport and the empty sequence, until the window is shown
// offscreen; then its teardown. A first run (fresh SEQUENCE.INI and PATCHES.INI) and a
// second run (reading them back) are measured apart.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/ProgramStart.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IMessageBox.hpp"

namespace {

struct Environment {
    Environment() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        directory = ::mkdtemp(name.data());
        setenv("KESTRUNE_CONFIG_DIR", directory.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("KESTRUNE_MIDI", "virtual", 1);
        setenv("KESTRUNE_AUDIO", "null", 1);
        setenv("KESTRUNE_AUDIO_IN", "test", 1);
        IMessageBox::setTestAnswerer([](const IMessageBox::Question&) { return IMessageBox::ok; });
    }
    // The MIDI subsystem ends with the process's other statics.
    ~Environment() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    void forget() const {
        std::filesystem::remove(directory + "/SEQUENCE.INI");
        std::filesystem::remove(directory + "/PATCHES.INI");
    }
    std::string directory;
};

Environment& environment() {
    static Environment e;
    return e;
}

void startAndShow(benchmark::State& state, bool firstRun) {
    Environment& e = environment();
    for (auto _ : state) {
        state.PauseTiming();
        if (firstRun) e.forget();
        state.ResumeTiming();
        std::unique_ptr<IKestruneSequencer> window = constructMainWindow();
        window->show();
        IApplication::current().processEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_FirstRunStart(benchmark::State& state) {
    startAndShow(state, true);
}
void BM_SecondRunStart(benchmark::State& state) {
    startAndShow(state, false);
}

void BM_Teardown(benchmark::State& state) {
    environment();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<IKestruneSequencer> window = constructMainWindow();
        window->show();
        IApplication::current().processEvents();
        state.ResumeTiming();
        window.reset();
    }
}

}  // namespace

BENCHMARK(BM_FirstRunStart)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SecondRunStart)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Teardown)->Unit(benchmark::kMillisecond)->Iterations(20);
