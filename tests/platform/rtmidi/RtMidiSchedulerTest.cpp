/*
 * Checks order, capacity and withdrawal in the scheduler against a real clock and its delivery
 * thread. Each test queues numbered packets while the clock stands, so none comes due during
 * set-up, and then starts the clock. The callback appends each packet's key to a shared,
 * mutex-guarded list, and the tests compare that list with the keys they expect.
 */
#include "platform/rtmidi/RtMidiScheduler.hpp"

#include "platform/rtmidi/RtMidiResult.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct Delivered {
    std::mutex mutex;
    std::condition_variable grew;
    std::vector<int> keys;

    // Runs in the scheduler's callback. The lock is released before the notify, so a woken waiter
    // need not block on it.
    void add(const RtMidiPacket& packet) {
        {
            std::lock_guard lock(mutex);
            keys.push_back(packet.message.data1);
        }
        grew.notify_all();
    }
    // Counts keys that arrived before the call too, and gives false after five seconds instead of
    // hanging.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return grew.wait_for(lock, 5s, [&] { return keys.size() >= count; });
    }
};

RtMidiPacket packet(std::uint8_t key) {
    RtMidiPacket p;
    p.message.status = 0x90;
    p.message.data1 = key;
    return p;
}

}  // namespace

// Messages leave in time order, and those of equal time in the order they were given.
TEST(RtMidiScheduler, DeliversInTimeThenSendingOrder) {
    RtMidiClock clock;
    // Declared before the scheduler, so it outlives it: the callback holds a reference to it.
    Delivered delivered;
    RtMidiScheduler scheduler(
        clock, [&](RtMidiPacket& p) { delivered.add(p); }, 16);
    ASSERT_EQ(scheduler.start(), RtMidiResult::ok);
    ASSERT_TRUE(scheduler.schedule(30'000'000, packet(3)));
    ASSERT_TRUE(scheduler.schedule(20'000'000, packet(1)));
    ASSERT_TRUE(scheduler.schedule(20'000'000, packet(2)));
    clock.start();
    scheduler.clockChanged();
    ASSERT_TRUE(delivered.waitFor(3));
    EXPECT_EQ(delivered.keys, (std::vector<int>{1, 2, 3}));
}

// The scheduler holds at most its capacity; stop drops what waits and ends the thread.
TEST(RtMidiScheduler, CapacityAndStop) {
    RtMidiClock clock;
    Delivered delivered;
    RtMidiScheduler scheduler(
        clock, [&](RtMidiPacket& p) { delivered.add(p); }, 2);
    ASSERT_EQ(scheduler.start(), RtMidiResult::ok);
    EXPECT_TRUE(scheduler.hasRoomFor(2));
    // Due at 10 ns, yet it stays queued because the clock has not started; a delivery here would
    // free a place and upset the capacity checks.
    EXPECT_TRUE(scheduler.schedule(10, packet(1)));
    EXPECT_TRUE(scheduler.schedule(10, packet(2)));
    EXPECT_FALSE(scheduler.hasRoomFor(1));
    EXPECT_FALSE(scheduler.schedule(10, packet(3)));
    scheduler.stop();
    EXPECT_EQ(scheduler.pending(), 0u);
    clock.start();
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(delivered.keys.empty());
}

// A withdrawal takes out the group's packets due at the cut or later, and only those.
TEST(RtMidiScheduler, WithdrawalTakesOutTheGroupFromTheCut) {
    RtMidiClock clock;
    Delivered delivered;
    RtMidiScheduler scheduler(
        clock, [&](RtMidiPacket& p) { delivered.add(p); }, 16);
    ASSERT_EQ(scheduler.start(), RtMidiResult::ok);
    const struct {
        std::uint8_t key;
        std::uint32_t group;
        std::int64_t dueNs;
    } packets[] = {{1, 7, 10'000'000},
                   {2, 7, 20'000'000},
                   {3, 7, 20'000'001},
                   {4, 8, 30'000'000},
                   {5, 0, 30'000'000}};
    for (const auto& each : packets) {
        RtMidiPacket p = packet(each.key);
        p.group = each.group;
        ASSERT_TRUE(scheduler.schedule(each.dueNs, std::move(p)));
    }
    // The cut is inclusive: keys 2 and 3 go, key 1 is due earlier, and 4 and 5 belong to other
    // groups.
    EXPECT_EQ(scheduler.withdraw(7, 20'000'000), 2u);
    EXPECT_EQ(scheduler.pending(), 3u);
    clock.start();
    scheduler.clockChanged();
    ASSERT_TRUE(delivered.waitFor(3));
    // Leaves time for a surplus packet to arrive, which the exact comparison would then catch.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(delivered.keys, (std::vector<int>{1, 4, 5}));
}
