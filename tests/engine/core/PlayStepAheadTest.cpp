// The play step's look-ahead: due times from ticks, beats, and what a withdrawal changes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "EngineFakes.hpp"
#include "engine/core/DueTimeline.hpp"
#include "engine/core/PlayStep.hpp"

namespace {

constexpr std::int64_t kMs = 1'000'000;

// The exact time of a tick from the song's start, rounded down to the nanosecond: the
// sum over tempo segments of ticks x tempo / division, in one division at the end.
std::int64_t idealNs(std::uint64_t tick, const std::map<std::uint64_t, int>& tempi,
                     int division = 480) {
    std::int64_t sum = 0;  // microseconds x division
    std::uint64_t from = 0;
    int tempo = 500000;
    for (const auto& [at, next] : tempi) {
        if (at >= tick) break;
        sum += static_cast<std::int64_t>(at - from) * tempo;
        from = at;
        tempo = next;
    }
    sum += static_cast<std::int64_t>(tick - from) * tempo;
    return sum * 1000 / division;
}

class PlayStepAheadFixture : public ::testing::Test {
  protected:
    PlayStepAheadFixture() : step(*queue, sender, notifier) {
        step.setAudio(&audio);
        step.start(1, 0, 4, 4);
        options.lookAheadNs = 12 * kMs;
    }
    void queueAbsolute(const std::vector<MidiMessageStruct>& messages) {
        std::int32_t base = last;
        for (MidiMessageStruct message : messages) {
            const std::int32_t absolute = message.time;
            message.time = absolute - base;
            base = absolute;
            ASSERT_TRUE(queue->push(message));
        }
        last = base;
    }
    // One step `ms` after the last; records when each message was handed over.
    PlayStepResultStruct run(std::int64_t ms) {
        now += ms;
        const std::size_t before = sender.ahead.size();
        const PlayStepResultStruct result = step.step(now, ms, options);
        for (std::size_t i = before; i < sender.ahead.size(); ++i) handedAtMs.push_back(now);
        for (int i = 0; i < result.clicks; ++i) clicks.push_back(result.clickNs[i]);
        return result;
    }

    std::unique_ptr<PlaybackQueue> queue = std::make_unique<PlaybackQueue>();
    RecordingSender sender;
    RecordingNotifier notifier;
    FakeAudio audio;
    PlayStep step;
    PlayStepOptionsStruct options;
    std::int64_t now = 0;
    std::int32_t last = 0;
    std::vector<std::int64_t> handedAtMs;
    std::vector<std::int64_t> clicks;
};

}  // namespace

// The timeline places a tick from where the clock stands, across tempo changes, to the
// nanosecond of exact arithmetic, also after steps that left a fraction of a tick.
TEST(DueTimeline, TicksFallOnTheirExactTimes) {
    PlayStepClock clock(480, 500000);
    clock.advance(7);  // 6 ticks and a fraction at 120 bpm
    DueTimeline timeline(clock, 1007);
    const std::int64_t start = 1000 * kMs;  // the clock stood at tick 0 at 1000 ms
    EXPECT_EQ(timeline.dueNs(7), start + idealNs(7, {}));
    EXPECT_EQ(timeline.dueNs(6), start + idealNs(6, {}));  // behind the clock
    // Ticks are asked for in order, as the step walks them, each change before its tick.
    const std::map<std::uint64_t, int> tempi{{100, 333333}, {250, 1000000}};
    for (const std::uint64_t tick : {100u, 101u, 249u, 250u, 251u, 100000u}) {
        if (tempi.count(tick)) timeline.retempo(tick, tempi.at(tick));
        EXPECT_EQ(timeline.dueNs(tick), start + idealNs(tick, tempi)) << "tick " << tick;
    }
}

// Each channel message is handed over once, before its time, with the exact clock time
// of its tick: over tempo changes, a meter change, and after the song starts over at a
// later clock time (an endless loop's rewind).
TEST_F(PlayStepAheadFixture, MessagesAreHandedOnceAtTheirExactTimes) {
    const std::map<std::uint64_t, int> tempi{{480, 400000}, {1000, 666667}};
    const std::vector<std::uint64_t> ticks{0, 7, 100, 479, 480, 481, 700, 961, 1000, 1001, 1500};
    auto queueSong = [&] {
        std::vector<MidiMessageStruct> song;
        for (const std::uint64_t tick : ticks) {
            if (tempi.count(tick))
                song.push_back(makeTempo(static_cast<int>(tick), tempi.at(tick)));
            if (tick == 961) song.push_back(makeMessage(960, 0x58, 6, 3));
            song.push_back(
                makeMessage(static_cast<int>(tick), 0x90, static_cast<int>(tick) % 128, 1));
        }
        queueAbsolute(song);
    };
    queueSong();
    run(0);
    while (now < 3000) run(5);
    ASSERT_EQ(sender.ahead.size(), ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(sender.ahead[i].dueNs, idealNs(ticks[i], tempi)) << "tick " << ticks[i];
        EXPECT_LE(handedAtMs[i] * kMs, sender.ahead[i].dueNs) << "tick " << ticks[i];
        EXPECT_TRUE(sender.ahead[i].withdrawable);
    }
    EXPECT_TRUE(sender.sent.empty());

    // Starting over: the song's times count from the clock time of the new start.
    step.start(1, 0, 4, 4);
    step.clock().setTempo(500000);
    last = 0;
    queueSong();
    sender.ahead.clear();
    const std::int64_t restart = now + 3;
    now = restart;
    step.step(now, 0, options);
    while (now < restart + 3000) run(5);
    ASSERT_EQ(sender.ahead.size(), ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(sender.ahead[i].dueNs, restart * kMs + idealNs(ticks[i], tempi));
}

// Beats are handed over for the metronome at their exact times, in the meter that holds
// at each: quarters in 4/4, eighths once 6/8 begins with bar 2.
TEST_F(PlayStepAheadFixture, BeatsFollowTempoAndMeter) {
    queueAbsolute(
        {makeTempo(960, 250000), makeMessage(1920, 0x58, 6, 3), makeMessage(3000, 0x90, 60, 1)});
    run(0);
    while (now < 2400) run(5);
    const std::map<std::uint64_t, int> tempi{{960, 250000}};
    std::vector<std::int64_t> expected;
    for (const std::uint64_t tick :
         {0u, 480u, 960u, 1440u, 1920u, 2160u, 2400u, 2640u, 2880u, 3120u, 3360u, 3600u})
        expected.push_back(idealNs(tick, tempi));
    ASSERT_GE(clicks.size(), expected.size());
    clicks.resize(expected.size());
    EXPECT_EQ(clicks, expected);
}

// A withdrawal keeps what was handed for before the cut; the rest is handed again, and a
// silence ends exactly the notes that sounded by the cut.
TEST_F(PlayStepAheadFixture, WithdrawnMessagesAreHandedAgainAndSilencedRight) {
    options.lookAheadNs = 100 * kMs;
    queueAbsolute({makeMessage(10, 0x90, 1, 100), makeMessage(20, 0x90, 2, 100),
                   makeMessage(30, 0x80, 1, 0), makeMessage(40, 0x80, 2, 0)});
    run(0);
    ASSERT_EQ(sender.ahead.size(), 4u);
    // Cut between tick 20 (20.8 ms) and tick 30 (31.25 ms).
    step.keepHandedBefore(25 * kMs);
    EXPECT_EQ(step.silence(sender), 2);  // both notes sound at the cut
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].data1, 1);
    EXPECT_EQ(sender.sent[1].data1, 2);

    sender.ahead.clear();
    run(5);
    ASSERT_EQ(sender.ahead.size(), 2u);  // the two note-offs, at their times
    EXPECT_EQ(sender.ahead[0].dueNs, idealNs(30, {}));
    EXPECT_EQ(sender.ahead[1].dueNs, idealNs(40, {}));
    while (now < 100) run(5);
    sender.sent.clear();
    EXPECT_EQ(step.silence(sender), 0);  // the notes silenced before are not sounding again
}

// Audio commands go ahead with the time of their tick, like the MIDI of that tick, and are
// not carried out a second time when the step reaches them.
TEST_F(PlayStepAheadFixture, AudioCommandsGoAheadOnceWithTheirTicks) {
    queueAbsolute({makeMessage(0, 0x7F, 'P', 1, 0), makeMessage(100, 0x90, 60, 1),
                   makeMessage(100, 0x7F, 'P', 2, 0), makeMessage(700, 0x7F, 'S', 2, 0)});
    run(0);
    while (now < 1000) run(5);
    ASSERT_EQ(audio.executed.size(), 3u);
    EXPECT_EQ(audio.executedAtNs,
              (std::vector<std::int64_t>{0, idealNs(100, {}), idealNs(700, {})}));
    ASSERT_EQ(sender.ahead.size(), 1u);
    EXPECT_EQ(sender.ahead[0].dueNs, audio.executedAtNs[1]);
}
