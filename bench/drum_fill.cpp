// The drum fill: a two-bar pattern of 64 notes over bars 1-999 into an empty track and
// into one of 100,000 events, against inserting each copy on its own.

#include <benchmark/benchmark.h>

#include <memory>

#include "editing/DrumFill.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr int kBars = 999;
constexpr int kBarTicks = 1920;
constexpr int kTargetEvents = 100000;

CEvent note(int status, int key) {
    CEvent::Bytes bytes;
    for (int b : {status, key, 100}) bytes.addAsLast(static_cast<unsigned char>(b));
    return CEvent(0, 0, bytes);
}

std::unique_ptr<IMidiTrack> pattern() {
    auto track = std::make_unique<IMidiTrack>(34, nullptr, nullptr);
    track->toAbsoluteTimes();
    // 32 steps of 120 ticks make 3,840 ticks, two bars of 1,920. Each note-off falls at tick 119
    // of its step, one tick before the next note-on, so the events are inserted in rising time
    // order.
    for (int step = 0; step < 32; ++step) {
        CEvent on = note(0x99, 36 + step % 8), off = note(0x89, 36 + step % 8);
        track->insertEventAfterEqual(on, step * 120);
        track->insertEventAfterEqual(off, step * 120 + 119);
    }
    return track;
}

// Delta form, events spread evenly over the bars filled.
std::unique_ptr<IMidiTrack> fullTrack() {
    auto track = std::make_unique<IMidiTrack>(2, nullptr, nullptr);
    // 999 bars are 1,918,080 ticks; divided by 100,000 events and rounded down, that gives 19. The
    // last event lands at 1,900,000, still inside the filled bars.
    const int spacing = kBars * kBarTicks / kTargetEvents;
    CEvent event = note(0x90, 60);
    event.setTime(spacing);
    for (int i = 0; i < kTargetEvents; ++i) track->appendEvent(event);
    return track;
}

void fillBench(benchmark::State& state, bool full, bool oneByOne) {
    meterMap.removeAll();
    const auto source = pattern();
    for (auto _ : state) {
        // A fill changes its target, so each pass needs a new one, built off the clock.
        state.PauseTiming();
        auto target = full ? fullTrack() : std::make_unique<IMidiTrack>(2, nullptr, nullptr);
        state.ResumeTiming();
        if (!oneByOne) {
            benchmark::DoNotOptimize(fillTrack(*source, 480, *target, 480, {1, 1, kBars}));
            continue;
        }
        // The copies at the same times, each inserted after the target's events of its tick.
        target->toAbsoluteTimes();
        // Rounding up gives 500 repetitions for 999 bars. The last starts at tick 1,916,160, so
        // only its first bar fits.
        for (int repetition = 0; repetition < (kBars + 1) / 2; ++repetition)
            for (CEvent event : source->events()) {
                const int time = event.time() + repetition * 2 * kBarTicks;
                // Leaves only the inner loop. The pattern's times ascend, so once one event
                // reaches the end, the rest of that repetition lies beyond it too.
                if (time >= kBars * kBarTicks) break;
                target->insertEventAfterEqual(event, time);
            }
        target->toDeltaTimes();
        target->buildPlaybackList();
    }
    // A bar has 16 steps with a note-on and a note-off each, hence 32 events, or 31,968 copied per
    // pass.
    state.SetItemsProcessed(state.iterations() * kBars * 32);
}

void BM_FillEmptyTrack(benchmark::State& state) {
    fillBench(state, false, false);
}
void BM_FillFullTrack(benchmark::State& state) {
    fillBench(state, true, false);
}
void BM_InsertEachCopyIntoFullTrack(benchmark::State& state) {
    fillBench(state, true, true);
}

}  // namespace

BENCHMARK(BM_FillEmptyTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFullTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertEachCopyIntoFullTrack)->Unit(benchmark::kMillisecond)->Iterations(2);
