// The scrap viewer listing 100,000 events through its fill thread, with the window shown:
// the time from waking the fill to the last row in place, and the GUI thread's longest stall
// in that time (the largest gap between two ticks of a 5 ms timer).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "editing/BarEditTexts.hpp"
#include "editing/IScrapViewer.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/ITimer.hpp"
#include "sequence/MidiTables.hpp"

namespace {

// Lets the viewer fill while the GUI event loop runs, and observes it from a timer on that same
// loop. Each iteration shows a new viewer, starts the timer, wakes the fill and enters the loop,
// which the timer leaves once the fill reports its end. The row count is then checked before the
// viewer is destroyed.
constexpr int kEvents = 100000;
constexpr unsigned long kTickMilliseconds = 5;

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

ILinkedSequence<CEvent> scrapOfNotes() {
    ILinkedSequence<CEvent> scrap;
    for (int i = 0; i < kEvents; ++i) {
        CEvent::Bytes bytes;
        // Even events have velocity 100 and odd ones 0, over keys 36 to 83; event 49 is 0x90, 37,
        // 0.
        for (unsigned char b : {0x90, 36 + i % 48, i % 2 ? 0 : 100}) bytes.addAsLast(b);
        scrap.addAsLast(CEvent(i * 60, kKindChannel, bytes));
    }
    return scrap;
}

void BM_ScrapViewerLists100k(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ILinkedSequence<CEvent> scrap = scrapOfNotes();
    double worstGap = 0, listed = 0;
    for (auto _ : state) {
        auto viewer = std::make_unique<IScrapViewer>(kScrapViewerId, IWindow::desktopWindow(),
                                                     nullptr, &scrap, 1024);
        // The unique_ptr owns the viewer, so it must not also delete itself.
        viewer->setAutoDeleteObject(false);
        viewer->show();
        // Pending show events are handled before the clock starts, which keeps them out of the
        // measured time.
        IApplication::current().processEvents();
        const Clock::time_point start = Clock::now();
        Clock::time_point lastTick = start;
        double gap = 0;
        ITimer ticks(
            [&] {
                // A blocked event loop delays the tick, so the stall shows up as a gap well above
                // 5 ms. The fill's end is noticed only at a tick, so the listed time includes the
                // wait for that tick.
                const Clock::time_point now = Clock::now();
                gap = std::max(gap, millisecondsBetween(lastTick, now));
                lastTick = now;
                if (viewer->fillEnded()) IApplication::current().exit();
            },
            kTickMilliseconds);
        viewer->initializePart();
        IApplication::current().run();
        listed = millisecondsBetween(start, Clock::now());
        worstGap = std::max(worstGap, gap);
        state.SetIterationTime(listed / 1000);
        // An incomplete list aborts the program, so its time is never reported.
        if (viewer->container().objectCount() != static_cast<unsigned long>(kEvents)) std::abort();
    }
    // The listed time is that of the last iteration, while the gap is the worst of all iterations.
    state.counters["listed_ms"] = listed;
    state.counters["worst_gui_gap_ms"] = worstGap;
}
BENCHMARK(BM_ScrapViewerLists100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
