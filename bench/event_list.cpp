// The event list over a track of a million events: the Event List command to its first page
// painted, the longest the GUI thread is held while the list loads, scrolls to its end and
// is closed during a load, and the heap bytes per listed row.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "views/EventListCommands.hpp"
#include "views/EventListSet.hpp"
#include "views/IColumnListBox.hpp"
#include "views/IEventList.hpp"

namespace {

constexpr int kEvents = 1000000;
using Clock = std::chrono::steady_clock;

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

CEvent channelEvent(int time, int status, int first, int second) {
    CEvent::Bytes bytes;
    bytes.addAsLast(static_cast<unsigned char>(status));
    bytes.addAsLast(static_cast<unsigned char>(first));
    bytes.addAsLast(static_cast<unsigned char>(second));
    return CEvent(time, static_cast<char>(kKindChannel), bytes);
}

// Notes with their note-offs and a controller between them: three rows in four events.
IMidiTrack& millionEventTrack() {
    static IMidiTrack track(2, nullptr, nullptr);
    if (track.numberOfEvents() == 0) {
        for (int i = 0; i < kEvents / 4; ++i) {
            track.appendEvent(channelEvent(i == 0 ? 0 : 60, 0x90, 60 + i % 12, 100));
            track.appendEvent(channelEvent(0, 0xB0, 7, i % 128));
            track.appendEvent(channelEvent(60, 0x80, 60 + i % 12, 0));
            track.appendEvent(channelEvent(0, 0xE0, 0, 64));
        }
    }
    return track;
}

// A frame that stays shown, so that closing the list never tells the application to quit.
IFrameWindow& backdrop() {
    static IFrameWindow frame(1, IWindow::desktopWindow(), nullptr,
                              IRectangle(IPoint(0, 0), ISize(40, 40)));
    frame.show();
    return frame;
}

// Runs one piece of GUI-thread work and keeps the longest it took.
void timed(double& longestMs, const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    longestMs = std::max(longestMs, ms);
}

// Turns the GUI thread's loop, as its heartbeat, until the list has its rows.
void pumpUntilLoaded(IEventList& list, double& longestMs) {
    while (!list.buttonsEnabled()) {
        timed(longestMs, [] { IApplication::current().processEvents(); });
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

EventListContext contextFor(EventListSet& lists, int& modified) {
    EventListContext context;
    context.screenWidth = 1280;
    context.modified = &modified;
    context.lists = &lists;
    return context;
}

void BM_EventListToFirstPage(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    IMidiTrack& track = millionEventTrack();
    backdrop();
    EventListSet lists;
    int modified = 0;
    double bytesPerRow = 0, rows = 0, stall = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        IEventList* list = openEventList(contextFor(lists, modified), &track);
        pumpUntilLoaded(*list, stall);
        list->saveImage("/dev/null");
        rows = static_cast<double>(list->listBox().count());
        bytesPerRow = static_cast<double>(heapInUse() - before) / rows;
        state.PauseTiming();
        lists.sequenceReplaced();
        for (int i = 0; i < 5; ++i) IApplication::current().processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["heap_bytes_per_row"] = bytesPerRow;
}

// The longest single piece of GUI-thread work while a list loads, scrolls to its last row
// and is closed during its next load.
void BM_EventListLongestGuiStall(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    IMidiTrack& track = millionEventTrack();
    backdrop();
    EventListSet lists;
    int modified = 0;
    double longest = 0, scroll = 0, paint = 0, close = 0;
    for (auto _ : state) {
        IEventList* list = nullptr;
        timed(longest, [&] { list = openEventList(contextFor(lists, modified), &track); });
        pumpUntilLoaded(*list, longest);
        // The box lays its rows out on the loop's next turns.
        for (int i = 0; i < 3; ++i) timed(longest, [] { IApplication::current().processEvents(); });
        timed(scroll, [&] {
            list->listBox().setTop(list->listBox().count() - 20);
            IApplication::current().processEvents();
        });
        // A picture of the whole frame, as a measure of one full repaint at the end.
        timed(paint, [&] { list->saveImage("/dev/null"); });
        timed(longest, [&] { list->resetList(); });
        timed(close, [&] { list->close(); });
        for (int i = 0; i < 5; ++i) timed(longest, [] { IApplication::current().processEvents(); });
    }
    state.counters["longest_load_step_ms"] = longest;
    state.counters["scroll_to_end_ms"] = scroll;
    state.counters["frame_picture_ms"] = paint;
    state.counters["close_mid_load_ms"] = close;
}

}  // namespace

BENCHMARK(BM_EventListToFirstPage)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventListLongestGuiStall)->Iterations(3)->Unit(benchmark::kMillisecond);
