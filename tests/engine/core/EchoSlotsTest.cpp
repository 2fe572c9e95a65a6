#include "engine/core/EchoSlots.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "EngineFakes.hpp"

namespace {
// Plays a note held for heldMs, then runs 5 ms steps until the echo ends; returns the
// velocities of the repeats and their note-on times.
struct EchoRun {
    std::vector<int> velocities;
    std::vector<std::int64_t> times;
    std::vector<std::int64_t> heldFor;
};
EchoRun runEcho(int note, int velocity, int heldMs, const EchoSettingsStruct& settings) {
    EchoSlots slots;
    RecordingSender sender;
    std::int64_t now = 1000;
    slots.capture(
        makeMessage(0, 0x90, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)),
        now);
    now += heldMs;
    slots.capture(makeMessage(0, 0x80, static_cast<std::uint8_t>(note), 0), now);
    EchoRun result;
    for (int step = 0; step < 4000; ++step) {
        now += 5;
        const std::size_t before = sender.sent.size();
        slots.repeat(5, now, settings, sender);
        for (std::size_t i = before; i < sender.sent.size(); i += 2) {
            result.velocities.push_back(sender.sent[i].data2);
            result.times.push_back(now);
            result.heldFor.push_back(sender.sent[i + 1].time - now);
        }
    }
    return result;
}
}  // namespace

// With the default settings the repeats lose 20 % a time (notes of 72 and up 70 %).
TEST(EchoSlots, RepeatVelocitiesFallByTheDecay) {
    const EchoSettingsStruct defaults;
    EXPECT_EQ(
        runEcho(60, 100, 100, defaults).velocities,
        (std::vector<int>{100, 80, 64, 52, 42, 34, 28, 23, 19, 16, 13, 11, 9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(runEcho(72, 100, 100, defaults).velocities, (std::vector<int>{100, 30, 9, 3}));
    EchoSettingsStruct noDecay;
    noDecay.decay = 0;
    EXPECT_EQ(runEcho(60, 100, 100, noDecay).velocities, (std::vector<int>{100}));
}

// Repeats come one echo delay apart, the first one delay after the note-off, each held
// as long as the played note was held on the clock.
TEST(EchoSlots, RepeatsKeepTheDelayAndTheHeldLength) {
    const EchoRun run = runEcho(60, 100, 180, EchoSettingsStruct{});
    ASSERT_GE(run.times.size(), 3u);
    EXPECT_EQ(run.times[0], 1000 + 180 + 300);
    EXPECT_EQ(run.times[1] - run.times[0], 300);
    EXPECT_EQ(run.times[2] - run.times[1], 300);
    for (std::int64_t held : run.heldFor) EXPECT_EQ(held, 180);
}

// A note-off matches only a slot waiting for that note, never one already repeating.
TEST(EchoSlots, NoteOffMatchesOnlyAWaitingSlot) {
    EchoSlots slots;
    slots.capture(makeMessage(0, 0x90, 60, 100), 0);
    slots.capture(makeMessage(0, 0x80, 60, 0), 100);  // slot 0 repeating, held 100
    slots.capture(makeMessage(0, 0x90, 60, 90), 200);
    slots.capture(makeMessage(0, 0x91, 60, 0), 210);  // other channel: no match
    slots.capture(makeMessage(0, 0x90, 60, 0), 250);  // velocity 0 ends slot 1's note
    EXPECT_EQ(slots.slot(0).heldLength, 100);
    EXPECT_EQ(slots.slot(1).heldLength, 50);
    EXPECT_EQ(slots.slot(1).active, 1);
    EXPECT_EQ(slots.slot(1).noteOn.data2, 90);
}

// With every slot busy a further note is not echoed; clear frees them all.
TEST(EchoSlots, FullSlotsCatchNothingMore) {
    EchoSlots slots;
    for (int i = 0; i < kEchoSlotCount; ++i)
        slots.capture(makeMessage(0, 0x90, static_cast<std::uint8_t>(i), 100), 0);
    slots.capture(makeMessage(0, 0x90, 100, 100), 0);
    slots.capture(makeMessage(0, 0x80, 100, 0), 10);
    for (int i = 0; i < kEchoSlotCount; ++i) EXPECT_NE(slots.slot(i).noteOn.data1, 100);
    slots.clear();
    slots.capture(makeMessage(0, 0x90, 100, 100), 0);
    EXPECT_EQ(slots.slot(0).noteOn.data1, 100);
}
