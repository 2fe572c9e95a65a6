/*
 * Exercises the ring first on one thread at its capacity limit, then with two threads running
 * against each other. Both tests number the messages through their time field, so a lost, repeated
 * or swapped message shows up as a wrong time. A full or empty ring answers false, which the
 * threaded test meets by yielding and trying again.
 */
#include "engine/core/PlaybackQueue.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "EngineFakes.hpp"

// The ring keeps order, refuses a message when full and takes more once one is removed.
TEST(PlaybackQueue, KeepsOrderAndRefusesWhenFull) {
    auto queue = std::make_unique<PlaybackQueue>();
    for (std::size_t i = 0; i < PlaybackQueue::capacity; ++i)
        ASSERT_TRUE(queue->push(makeMessage(static_cast<std::int32_t>(i), 0x90)));
    EXPECT_FALSE(queue->push(makeMessage(-1, 0x90)));
    EXPECT_EQ(queue->size(), PlaybackQueue::capacity);
    MidiMessageStruct message;
    ASSERT_TRUE(queue->pop(message));
    EXPECT_EQ(message.time, 0);
    EXPECT_TRUE(queue->push(makeMessage(5000, 0x90)));
    for (std::size_t i = 1; i < PlaybackQueue::capacity; ++i) {
        ASSERT_TRUE(queue->pop(message));
        ASSERT_EQ(message.time, static_cast<std::int32_t>(i));
    }
    // The loop took the capacity - 1 older messages, so the one pushed into the freed slot is now
    // at the head.
    ASSERT_TRUE(queue->front(message));
    EXPECT_EQ(message.time, 5000);
    queue->clear();
    EXPECT_TRUE(queue->empty());
    EXPECT_FALSE(queue->pop(message));
}

// One producer and one consumer on two threads hand over every message once, in order.
TEST(PlaybackQueue, ProducerAndConsumerThreadsHandOverEveryMessageInOrder) {
    auto queue = std::make_unique<PlaybackQueue>();
    constexpr std::int32_t total = 200000;
    std::thread producer([&] {
        for (std::int32_t i = 0; i < total;) {
            // The number advances only after an accepted push; a refused one is offered again.
            if (queue->push(makeMessage(i, 0x90, static_cast<std::uint8_t>(i & 0x7F))))
                ++i;
            else
                std::this_thread::yield();
        }
    });
    std::int32_t expected = 0;
    while (expected < total) {
        MidiMessageStruct message;
        if (!queue->pop(message)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(message.time, expected);
        // The low seven bits of the number, so message 200 carries 72.
        ASSERT_EQ(message.data1, expected & 0x7F);
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(queue->empty());
}
