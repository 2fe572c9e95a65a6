#include "engine/core/PlayStep.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFakes.hpp"

namespace {
class PlayStepFixture : public ::testing::Test {
  protected:
    PlayStepFixture() : step(*queue, sender, notifier) {
        step.setAudio(&audio);
        step.start(1, 0, 4, 4);
    }
    // Pushes messages given in absolute ticks as deltas.
    void queueAbsolute(const std::vector<MidiMessageStruct>& messages) {
        std::int32_t base = 0;
        for (MidiMessageStruct message : messages) {
            const std::int32_t absolute = message.time;
            message.time = absolute - base;
            base = absolute;
            ASSERT_TRUE(queue->push(message));
        }
    }
    PlayStepResultStruct run(std::int64_t ms, const PlayStepOptionsStruct& options = {}) {
        now += ms;
        return step.step(now, ms, options);
    }

    std::unique_ptr<PlaybackQueue> queue = std::make_unique<PlaybackQueue>();
    RecordingSender sender;
    RecordingNotifier notifier;
    FakeAudio audio;
    PlayStep step;
    std::int64_t now = 0;
};
}  // namespace

// Each message goes out on the first step at or after its exact time: the ticks past a
// message are carried on, so a long run of messages never falls behind.
TEST_F(PlayStepFixture, MessagesGoOutAtTheirExactTimeWithoutDrift) {
    std::vector<MidiMessageStruct> notes;
    for (int i = 1; i <= 1000; ++i) notes.push_back(makeMessage(i * 7, 0x90, 60, 100));
    queueAbsolute(notes);
    std::vector<std::int64_t> sentAt;
    for (int ms = 0; ms < 16000 && sentAt.size() < notes.size(); ms += 1) {
        const std::size_t before = sender.sent.size();
        run(1, {false, true, false});
        for (std::size_t i = before; i < sender.sent.size(); ++i) sentAt.push_back(now);
    }
    ASSERT_EQ(sentAt.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // tick t falls due at ms ceil(t x 500000 / 480000) at 120 bpm.
        const std::int64_t tick = static_cast<std::int64_t>(i + 1) * 7;
        const std::int64_t due = (tick * 500000 + 479999) / 480000;
        ASSERT_EQ(sentAt[i], due) << "message " << i;
    }
}

// Every message due in a step is sent in batches of at most 127: 200 go as 127 and 73.
TEST_F(PlayStepFixture, DueMessagesAreSentInBatchesOf127) {
    std::vector<MidiMessageStruct> notes(200, makeMessage(0, 0x90, 60, 100));
    queueAbsolute(notes);
    const PlayStepResultStruct result = run(5);
    EXPECT_EQ(result.sent, 200);
    EXPECT_EQ(sender.sendSizes, (std::vector<int>{127, 73}));
    for (const MidiMessageStruct& m : sender.sent) EXPECT_EQ(m.time, 0);
}

// Only 0x80-0xEF go to MIDI; tempo, meter, key and audio commands are executed in place,
// anything else is dropped.
TEST_F(PlayStepFixture, OnlyChannelMessagesAreSent) {
    queueAbsolute({makeMessage(0, 0x90, 60, 100), makeTempo(0, 499999), makeMessage(0, 0x58, 6, 3),
                   makeMessage(0, 0x59, 0, 0), makeMessage(0, 0x7F, 'P', 2, 64),
                   makeMessage(0, 0x06), makeMessage(0, 0x20), makeMessage(0, 0xF8),
                   makeMessage(0, 0xF0), makeMessage(0, 0xE0, 0, 64)});
    run(5);
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_EQ(sender.sent[0].status, 0x90);
    EXPECT_EQ(sender.sent[1].status, 0xE0);
    ASSERT_EQ(audio.executed.size(), 1u);
    EXPECT_EQ(audio.executed[0].data1, 'P');
    EXPECT_EQ(step.clock().tempo(), 499999);
    EXPECT_EQ(step.position().denominator(0), 8);
    EXPECT_EQ(notifier.count(kNotifyTempo), 1);
    EXPECT_EQ(notifier.count(kNotifyMeter), 1);
    EXPECT_EQ(notifier.count(kNotifyKey), 1);
}

// A tempo equal to the current one posts nothing; another is taken exactly (468750 stays
// 468750, not 128 bpm rounded back).
TEST_F(PlayStepFixture, TempoMessagesChangeTheTempoExactly) {
    queueAbsolute({makeTempo(0, 500000), makeTempo(1, 468750)});
    run(5);
    EXPECT_EQ(notifier.count(kNotifyTempo), 1);
    EXPECT_EQ(step.clock().tempo(), 468750);
}

// The end of the data is posted once, not at every step; not while a wave still sounds.
TEST_F(PlayStepFixture, EndOfDataIsPostedOnceAndWaitsForWaves) {
    queueAbsolute({makeMessage(0, 0x90, 60, 100)});
    audio.playing = true;
    for (int i = 0; i < 5; ++i) run(5);
    EXPECT_EQ(notifier.count(kNotifyEndOfData), 0);
    audio.playing = false;
    for (int i = 0; i < 5; ++i) run(5);
    EXPECT_EQ(notifier.count(kNotifyEndOfData), 1);
    step.start(1, 0, 4, 4);
    run(5);
    EXPECT_EQ(notifier.count(kNotifyEndOfData), 2);
}

// In endless-loop mode a drained queue posts 0x10D4 once the merge thread is idle.
TEST_F(PlayStepFixture, DrainedLoopIsPostedOnceWhenMergeIsIdle) {
    run(5, {true, true, false});
    EXPECT_EQ(notifier.count(kNotifyLoopDrained), 0);
    run(5, {true, false, false});
    run(5, {true, false, false});
    EXPECT_EQ(notifier.count(kNotifyLoopDrained), 1);
    EXPECT_EQ(notifier.count(kNotifyEndOfData), 0);
}

// A refill is asked for when 128 or fewer messages remain and none is pending.
TEST_F(PlayStepFixture, RefillIsRequestedWhenTheQueueRunsLow) {
    queueAbsolute(std::vector<MidiMessageStruct>(129, makeMessage(100000, 0x90, 60, 1)));
    EXPECT_FALSE(run(5).refill);
    MidiMessageStruct message;
    queue->pop(message);
    EXPECT_TRUE(run(5).refill);
    EXPECT_FALSE(run(5, {false, true, false}).refill);
}

// The position display, 0x10C8 and bar lines follow the song's ticks, in 6/8 too.
TEST_F(PlayStepFixture, PositionAndSixteenthsFollowTheSongTicks) {
    step.start(1, 0, 6, 8);
    int sixteenthPosts = 0;
    int bars = 0;
    for (int i = 0; i < 3000; ++i) {  // 3 s at 120 bpm = 2880 ticks
        const PlayStepResultStruct result = run(1);
        bars += result.crossing.bars;
        sixteenthPosts += result.crossing.sixteenths > 0;
    }
    EXPECT_EQ(step.clock().songTick(), 2880u);
    EXPECT_EQ(positionText(step.publishedPosition()), "003:01:000");  // bars of 1440 ticks
    EXPECT_EQ(bars, 3);
    EXPECT_EQ(sixteenthPosts, 25);  // sixteenths at 0, 120, ..., 2880
    EXPECT_EQ(notifier.count(kNotifySixteenth), 25);
}

// A note-on sounding at a stop is known on the port it went to.
TEST_F(PlayStepFixture, SoundingNotesAreFollowedPerPort) {
    queueAbsolute({makeMessage(0, 0x90, 60, 100, 2, 11), makeMessage(0, 0x90, 60, 100, 3, 12),
                   makeMessage(1, 0x80, 60, 0, 2, 11)});
    run(5);
    EXPECT_FALSE(step.soundingNotes().isSounding(11, 0, 60));
    EXPECT_TRUE(step.soundingNotes().isSounding(12, 0, 60));
}

// Notes of a track whose echo flag is set are caught when echo is on, others not.
TEST_F(PlayStepFixture, EchoMarksFollowTheTrackFlags) {
    EchoSlots slots;
    std::atomic<std::uint8_t> flags[kEchoTrackFlags] = {};
    flags[2] = 1;
    step.setEcho(&slots, flags);
    queueAbsolute({makeMessage(0, 0x90, 60, 100, 2), makeMessage(0, 0x90, 62, 100, 3)});
    run(5, {false, false, true});
    EXPECT_EQ(slots.slot(0).heldLength, -1);
    EXPECT_EQ(slots.slot(0).noteOn.data1, 60);
    EXPECT_EQ(slots.slot(1).heldLength, 0);
    queueAbsolute({makeMessage(0, 0x90, 64, 100, 2)});
    run(5, {false, false, false});  // echo off or recording
    EXPECT_EQ(slots.slot(1).heldLength, 0);
}
