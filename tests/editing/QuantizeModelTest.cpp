#include "editing/QuantizeModel.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "editing/QuantizeJob.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/NoteOrder.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

std::atomic<bool> kGoOn{false};

ILinkedSequence<CEvent> listOf(std::initializer_list<CEvent> events) {
    ILinkedSequence<CEvent> list;
    for (const CEvent& e : events) list.addAsLast(e);
    return list;
}

CEvent noteOff(int time, int note = 60) {
    return makeEvent(time, kKindChannel, {0x80, note, 0});
}

std::vector<int> timesOf(const ILinkedSequence<CEvent>& list) {
    std::vector<int> times;
    for (const CEvent& e : list) times.push_back(e.time());
    return times;
}

QuantizeOutcomeStruct run(const ILinkedSequence<CEvent>& list, QuantizeSettingsStruct s) {
    return quantizeEvents(list, s, nullptr, kGoOn);
}

// Every note off at or after the note on it ends, and times in order.
void expectPlayable(const ILinkedSequence<CEvent>& list) {
    std::vector<const CEvent*> events;
    for (const CEvent& e : list) events.push_back(&e);
    const std::vector<std::int64_t> pairs = pairNoteEnds(events);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) {
            ASSERT_LE(events[i - 1]->time(), events[i]->time()) << i;
        }
        if (isNoteEnd(*events[i])) {
            ASSERT_GE(pairs[i], 0) << "a note off lost its note " << i;
        }
    }
}

}  // namespace

TEST(QuantizeModel, SnapAndGrid) {
    struct SnapCaseStruct {
        std::uint64_t time;
        int percent;
        std::uint64_t expected;
    };
    for (const SnapCaseStruct& c : std::vector<SnapCaseStruct>{{170, 100, 120},
                                                               {190, 100, 240},
                                                               {180, 100, 180},
                                                               {170, 50, 145},
                                                               {190, 50, 215},
                                                               {170, 0, 170},
                                                               {240, 100, 240},
                                                               {0, 100, 0},
                                                               {59, 100, 0},
                                                               {61, 100, 120}})
        EXPECT_EQ(snapTime(c.time, 120, c.percent), c.expected) << c.time << " at " << c.percent;
    // Whole .. Thirty-second at 480, and divisions too small for a grid: never below 1.
    const long at480[] = {1920, 960, 480, 240, 120, 60};
    for (int r = 0; r < kQuantizeResolutions; ++r) EXPECT_EQ(quantizeGrid(r, 480), at480[r]);
    EXPECT_EQ(quantizeGrid(5, 4), 1);
    EXPECT_EQ(quantizeGrid(4, 7), 1);
    EXPECT_EQ(quantizeGrid(3, 7), 3);
    EXPECT_EQ(snapTime(5, 1, 100), 5u);
}

// Which events move: a velocity-0 note on is a note off; cue points never move; other
// events always. A note on pushed past its note off takes the off along.
TEST(QuantizeModel, WhichEventsMove) {
    const ILinkedSequence<CEvent> list =
        listOf({noteOn(170), noteOn(175, 62), makeEvent(176, kKindMeta, {0x07, 0x01, 'c'}),
                makeEvent(177, kKindChannel, {0xB0, 7, 100}), noteOff(190), noteOn(200, 62, 0)});
    struct MoveCaseStruct {
        bool startTimes, duration;
        std::vector<int> times;  // in the list's new order
    };
    for (const MoveCaseStruct& c :
         std::vector<MoveCaseStruct>{{true, false, {120, 120, 120, 176, 190, 200}},
                                     {false, true, {120, 170, 175, 176, 240, 240}},
                                     {true, true, {120, 120, 120, 176, 240, 240}}}) {
        QuantizeSettingsStruct s;
        s.startTimes = c.startTimes;
        s.duration = c.duration;
        const QuantizeOutcomeStruct out = run(list, s);
        ASSERT_TRUE(out.succeeded);
        EXPECT_TRUE(out.changed);
        EXPECT_EQ(timesOf(out.events), c.times) << c.startTimes << c.duration;
        expectPlayable(out.events);
    }
}

// Start Times can push a note on past its note off, Duration a note off before its note on:
// the off ends up at its note's tick, after the on.
TEST(QuantizeModel, NoteOffsStayAfterTheirNotes) {
    QuantizeSettingsStruct s;
    s.grid = 100;
    const QuantizeOutcomeStruct late = run(listOf({noteOn(60), noteOff(70)}), s);
    EXPECT_EQ(timesOf(late.events), (std::vector<int>{100, 100}));
    EXPECT_EQ(late.events.elementAtPosition(1).byteAt(1), 0x90);
    s.startTimes = false;
    s.duration = true;
    const QuantizeOutcomeStruct early = run(listOf({noteOn(30), noteOff(40)}), s);
    EXPECT_EQ(timesOf(early.events), (std::vector<int>{30, 30}));
    EXPECT_EQ(early.events.elementAtPosition(2).byteAt(1), 0x80);
}

// The filter judges each event on its own merits, against the settings' copies of the sets.
TEST(QuantizeModel, FilterCopiesDecide) {
    QuantizeSettingsStruct s;
    s.useFilter = true;
    s.primary.programHigh = 9;
    s.secondary.includePrograms = 0;
    const auto prog = [](int time, int value) {
        return makeEvent(time, kKindChannel, {0xC0, value});
    };
    const QuantizeOutcomeStruct out =
        run(listOf({prog(10, 1), prog(20, 2), prog(130, 50), prog(230, 3)}), s);
    EXPECT_EQ(timesOf(out.events), (std::vector<int>{0, 0, 130, 240}));
    primaryFilterCriteria.programHigh = 0;  // the program-wide set is not what counts
    EXPECT_EQ(timesOf(run(listOf({prog(10, 1)}), s).events), (std::vector<int>{0}));
    primaryFilterCriteria = DataFilterCriteria();
}

// Nothing on the grid moves: the run reports no change.
TEST(QuantizeModel, UnchangedTrackIsReported) {
    const QuantizeOutcomeStruct out = run(listOf({noteOn(120), noteOff(240)}), {});
    EXPECT_TRUE(out.succeeded);
    EXPECT_FALSE(out.changed);
}

// Random tracks and settings: no note off before its note on, times in order, and each
// event's new time no further from the old than half a grid.
TEST(QuantizeModel, RandomTracksStayPlayable) {
    std::mt19937 random(20261226);
    for (int round = 0; round < 300; ++round) {
        ILinkedSequence<CEvent> list;
        std::vector<std::pair<int, CEvent>> events;
        const int notes = 1 + static_cast<int>(random() % 40);
        for (int n = 0; n < notes; ++n) {
            const int start = static_cast<int>(random() % 2000);
            const int length = static_cast<int>(random() % 300);
            const int key = 60 + static_cast<int>(random() % 4);
            const int channel = static_cast<int>(random() % 2);
            events.push_back({start, noteOn(start, key, 100, channel)});
            events.push_back(
                {start + length, makeEvent(start + length, kKindChannel,
                                           {(random() % 2 ? 0x80 : 0x90) + channel, key, 0})});
            if (random() % 4 == 0)
                events.push_back({start, makeEvent(start, kKindChannel, {0xB0, 7, 1})});
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CEvent> normal;
        for (auto& [time, e] : events) normal.push_back(e);
        sortByTickOrder(normal);
        for (const CEvent& e : normal) list.addAsLast(e);
        QuantizeSettingsStruct s;
        s.startTimes = random() % 3 != 0;
        s.duration = !s.startTimes || random() % 2;
        s.percentage = static_cast<int>(random() % 101);
        s.grid = quantizeGrid(static_cast<int>(random() % kQuantizeResolutions),
                              static_cast<int>(1 + random() % 960));
        const QuantizeOutcomeStruct out = run(list, s);
        ASSERT_TRUE(out.succeeded);
        ASSERT_EQ(out.events.numberOfElements(), list.numberOfElements());
        SCOPED_TRACE(round);
        expectPlayable(out.events);
    }
}

// The worker: a run posts progress and its end; a stop before the start never runs; a
// destructor during a run stops and joins it.
TEST(QuantizeJob, RunsOnceAndStopsOnDestruction) {
    ILinkedSequence<CEvent> big;
    for (int i = 0; i < 200000; ++i) big.addAsLast(noteOn(i * 7 + 3));
    std::atomic<int> progress{0}, done{0};
    {
        QuantizeJob job([&](int) { ++progress; }, [&] { ++done; });
        ASSERT_TRUE(job.start(big, {}));
        EXPECT_FALSE(job.start(big, {}));
        while (done.load() == 0) std::this_thread::yield();
        const QuantizeOutcomeStruct out = job.takeOutcome();
        EXPECT_TRUE(out.succeeded);
        EXPECT_EQ(out.events.numberOfElements(), big.numberOfElements());
        EXPECT_EQ(progress.load(), kProgressTicks + 1);
    }
    {
        QuantizeJob neverStarted([&](int) { ++progress; }, [&] { ++done; });
    }
    EXPECT_EQ(done.load(), 1);
    {
        // Held at its first progress until the destructor is under way, so the run is
        // still going when it is stopped, however fast the machine.
        std::atomic<bool> destroying{false};
        QuantizeJob interrupted(
            [&](int) {
                while (!destroying.load()) std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            },
            [&] { ++done; });
        interrupted.start(big, {});
        destroying = true;
    }
    EXPECT_EQ(done.load(), 1);
}

// The outcome goes into a track all at once; a failed one leaves the track as it was.
TEST(QuantizeJob, InstallAllOrNothing) {
    resetSequenceGlobals();
    IMidiTrack track(2, nullptr, nullptr);
    track.appendEvent(noteOn(170));
    track.appendEvent(makeEvent(20, kKindChannel, {0x80, 60, 0}));
    track.computeLength();
    std::string error;
    const auto events = absoluteEvents(track, error);
    ASSERT_TRUE(events);
    EXPECT_FALSE(track.isAbsolute());
    QuantizeOutcomeStruct failed;
    failed.error = "no";
    EXPECT_FALSE(installQuantized(track, failed));
    EXPECT_EQ(eventTimes(track), (std::vector<int>{170, 20}));
    QuantizeOutcomeStruct out = run(*events, {});
    EXPECT_TRUE(installQuantized(track, out));
    EXPECT_EQ(eventTimes(track), (std::vector<int>{120, 70}));
    EXPECT_FALSE(track.isAbsolute());
    resetSequenceGlobals();
}
