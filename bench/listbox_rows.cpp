// A list box over a row source of a million rows: the time from handing it the source to
// its first page drawn, a scroll to the end, and the heap bytes the box holds per row.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IListBoxRowSource.hpp"

namespace {

constexpr unsigned long kRows = 1000000;

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

class Rows : public IListBoxRowSource {
  public:
    unsigned long rowCount() const override { return kRows; }
    IString rowText(unsigned long index) const override {
        return IString::format("%.2lu:%.2lu:%.3lu   Note On ~ C5 ~ 100", index / 1920 + 1,
                               index % 4 + 1, index % 480);
    }
};

struct Window {
    Window()
        : frame(1, IWindow::desktopWindow(), nullptr, IRectangle(IPoint(0, 0), ISize(600, 500))),
          canvas(2, &frame, &frame),
          box(3, &canvas, &canvas, IRectangle(IPoint(10, 10), ISize(560, 460))) {
        frame.setClient(&canvas);
        frame.show();
        IApplication::current().processEvents();
    }
    IFrameWindow frame;
    ICanvas canvas;
    IListBox box;
};

void BM_MillionRowsToFirstPage(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Rows rows;
    double perRow = 0;
    for (auto _ : state) {
        Window window;
        const std::size_t before = heapInUse();
        window.box.setRowSource(&rows);
        // A picture of the frame draws its first page.
        window.frame.saveImage("/dev/null");
        perRow = static_cast<double>(heapInUse() - before) / kRows;
        benchmark::DoNotOptimize(window.box.count());
    }
    state.counters["box_heap_bytes_per_row"] = perRow;
}

void BM_MillionRowsScrollToEnd(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Rows rows;
    Window window;
    window.box.setRowSource(&rows);
    window.frame.saveImage("/dev/null");
    unsigned long top = 0;
    for (auto _ : state) {
        top = top ? 0 : kRows - 20;
        window.box.setTop(top);
        window.frame.saveImage("/dev/null");
    }
}

}  // namespace

BENCHMARK(BM_MillionRowsToFirstPage)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionRowsScrollToEnd)->Iterations(20)->Unit(benchmark::kMillisecond);

namespace {

// The longest the GUI thread is held: the source handed over and laid out, without drawing.
void BM_MillionRowsLayoutStall(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Rows rows;
    Window window;
    for (auto _ : state) {
        window.box.setRowSource(&rows);
        IApplication::current().processEvents();
        benchmark::DoNotOptimize(window.box.top());
        state.PauseTiming();
        window.box.setRowSource(nullptr);
        IApplication::current().processEvents();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_MillionRowsLayoutStall)->Iterations(5)->Unit(benchmark::kMillisecond);
