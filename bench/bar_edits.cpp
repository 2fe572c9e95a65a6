// Quantize, cut, copy and paste of bars, and the scrap viewer's row texts, on a track of
// 1,000,000 events (notes of 50 ticks on a 25-tick step, 480 ticks a quarter, 4/4).

#include <benchmark/benchmark.h>

#include "editing/QuantizeJob.hpp"
#include "editing/QuantizeModel.hpp"
#include "editing/ScrapFill.hpp"
#include "sequence/BarRangeEdits.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr int kNotes = 500000;
constexpr int kStep = 25;

// The time is left at 0 for the caller to set.
CEvent message(std::initializer_list<int> bytes) {
    CEvent::Bytes list;
    for (int b : bytes) list.addAsLast(static_cast<unsigned char>(b));
    return CEvent(0, 0, list);
}

// Delta form; every note on ends 50 ticks on unless endless (note ons only then).
void fillTrack(IMidiTrack& track, bool endless) {
    // The track is switched to absolute form while empty, so the absolute times added below match
    // its form and toDeltaTimes can convert them. This matters on later passes, when the previous
    // fill has left it in delta form.
    track.events().removeAll();
    track.toAbsoluteTimes();
    const CEvent on = message({0x90, 60, 100}), off = message({0x80, 60, 0});
    std::vector<CEvent> events;
    events.reserve(2 * kNotes);
    for (int i = 0; i < kNotes; ++i) {
        CEvent e = on;
        // The 7 puts every event off the 25-tick step. Note 0 runs from 7 to 57 and note 1 from 57
        // to 107.
        e.setTime(i * 2 * kStep + 7);
        events.push_back(e);
        // The endless form replaces each note off with another note on 25 ticks later, its key
        // going round from 61 to 80.
        CEvent end = endless ? message({0x90, 61 + i % 20, 90}) : off;
        end.setTime(i * 2 * kStep + 7 + (endless ? kStep : 50));
        events.push_back(end);
    }
    // A note's end and the next note's start share a tick, such as 57. The stable sort keeps the
    // order they were added in, so the key is released before it is struck again.
    std::stable_sort(events.begin(), events.end(),
                     [](const CEvent& a, const CEvent& b) { return a.time() < b.time(); });
    for (const CEvent& e : events) track.events().addAsLast(e);
    track.toDeltaTimes();
    track.computeLength();
}

void quantize(benchmark::State& state, bool filtered, bool endless) {
    resetSequenceGlobals();
    IMidiTrack track(2, nullptr, nullptr);
    const std::atomic<bool> goOn{false};
    for (auto _ : state) {
        state.PauseTiming();
        // Installing the result changes the track, so each pass refills it with the clock paused.
        // The time measured covers reading the events, quantizing, installing and rebuilding the
        // playback list.
        fillTrack(track, endless);
        state.ResumeTiming();
        std::string error;
        auto events = absoluteEvents(track, error);
        QuantizeSettingsStruct s;
        s.duration = true;
        s.useFilter = filtered;
        s.primary.durationHigh = 40;
        QuantizeOutcomeStruct out = quantizeEvents(*events, s, nullptr, goOn);
        installQuantized(track, out);
        track.buildPlaybackList();
    }
    // Counted in events, 1,000,000 a pass, not in notes.
    state.SetItemsProcessed(state.iterations() * 2 * kNotes);
}

void BM_QuantizeWholeTrack(benchmark::State& state) {
    quantize(state, false, false);
}
void BM_QuantizeFiltered(benchmark::State& state) {
    quantize(state, true, false);
}
// The track holds note ons only, so no note in it has an end to be found.
void BM_QuantizeFilteredNoNoteEnds(benchmark::State& state) {
    quantize(state, true, true);
}

// Bars of the middle half of the track.
constexpr unsigned kLastBar = 2 * kNotes * kStep / 1920;
// A bar is 4 * 480 = 1920 ticks, so 25,000,000 ticks hold 13020 full bars. That makes the range
// 3256 to 9765, which is 6510 bars, exactly half.
constexpr unsigned kFrom = kLastBar / 4 + 1, kThru = 3 * kLastBar / 4;

void BM_CutMiddleHalfClosingTheGap(benchmark::State& state) {
    resetSequenceGlobals();
    IMidiTrack track(2, nullptr, nullptr);
    ILinkedSequence<CEvent> clip;
    for (auto _ : state) {
        state.PauseTiming();
        // The last pass took bars out, so the full track is restored off the clock before the next
        // cut.
        fillTrack(track, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(cutBars(track, clip, kFrom, kThru, 1, 1, 0, 0, 1));
        track.buildPlaybackList();
    }
}

void BM_CopyMiddleHalf(benchmark::State& state) {
    resetSequenceGlobals();
    IMidiTrack track(2, nullptr, nullptr);
    // One fill serves all passes, unlike cutting and pasting, which change the track they work on.
    fillTrack(track, false);
    ILinkedSequence<CEvent> clip;
    for (auto _ : state) benchmark::DoNotOptimize(copyBars(track, clip, kFrom, kThru, 1, 0, 0));
}

void BM_PasteBackCreatingTheGap(benchmark::State& state) {
    resetSequenceGlobals();
    IMidiTrack track(2, nullptr, nullptr);
    ILinkedSequence<CEvent> clip;
    for (auto _ : state) {
        state.PauseTiming();
        fillTrack(track, false);
        // The untimed cut provides both the clip and the closed gap, so the timed paste puts the
        // same bars back at kFrom, where they came from.
        cutBars(track, clip, kFrom, kThru, 1, 1, 0, 0, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pasteBars(track, clip, static_cast<int>(kFrom), 1, 0, 1, 1));
        track.buildPlaybackList();
    }
}

// The fill thread's part of listing 100,000 scrap events: their row texts.
void BM_ScrapRows100k(benchmark::State& state) {
    // The list is built once, before the timing; each pass then only makes the row texts and
    // discards them.
    ILinkedSequence<CEvent> scrap;
    for (int i = 0; i < 100000; ++i) {
        CEvent e = message({0x90, 60, 100});
        e.setTime(i);
        scrap.addAsLast(e);
    }
    for (auto _ : state)
        for (const CEvent& e : scrap) benchmark::DoNotOptimize(scrapRow(e));
}

}  // namespace

BENCHMARK(BM_QuantizeWholeTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantizeFiltered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuantizeFilteredNoNoteEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutMiddleHalfClosingTheGap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMiddleHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBackCreatingTheGap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrapRows100k)->Unit(benchmark::kMillisecond);
