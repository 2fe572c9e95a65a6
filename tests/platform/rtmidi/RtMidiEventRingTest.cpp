#include "platform/rtmidi/RtMidiEventRing.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i);
    return bytes;
}

}  // namespace

// Records of any length come out as they went in, in order, also where they wrap around
// the end of the memory.
TEST(RtMidiEventRing, RecordsSurviveTheWrapInOrder) {
    RtMidiEventRing ring(128);
    for (int round = 0; round < 50; ++round) {
        const std::size_t lengths[] = {3, 1, 7};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto bytes = bytesOf(lengths[i], static_cast<std::uint8_t>(round + i));
            ASSERT_TRUE(ring.write(
                {round + 1, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(lengths[i])},
                bytes.data()));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            RtMidiRingRecord record;
            ASSERT_TRUE(ring.peek(record));
            EXPECT_EQ(record.dueNs, round + 1);
            EXPECT_EQ(record.port, i);
            ASSERT_EQ(record.length, lengths[i]);
            std::vector<std::uint8_t> got(record.length);
            ring.take(got.data());
            EXPECT_EQ(got, bytesOf(lengths[i], static_cast<std::uint8_t>(round + i)));
        }
        RtMidiRingRecord none;
        EXPECT_FALSE(ring.peek(none));
    }
}

// A record that does not fit is refused whole; what is in the ring stays intact, and
// after a skip there is room again.
TEST(RtMidiEventRing, FullRingRefusesWholeRecords) {
    RtMidiEventRing ring(64);
    const auto bytes = bytesOf(24, 1);
    ASSERT_TRUE(ring.write({5, 1, 24}, bytes.data()));  // 24 + 24 of 64
    EXPECT_FALSE(ring.write({6, 2, 24}, bytes.data()));
    RtMidiRingRecord record;
    ASSERT_TRUE(ring.peek(record));
    EXPECT_EQ(record.dueNs, 5);
    ring.skip();
    EXPECT_FALSE(ring.peek(record));
    EXPECT_TRUE(ring.write({6, 2, 24}, bytes.data()));
}

// One thread writes while another reads: every record arrives once, whole and in order.
TEST(RtMidiEventRing, ProducerAndConsumerThreadsLoseNothing) {
    RtMidiEventRing ring(256);
    constexpr int count = 20000;
    std::thread producer([&] {
        for (int i = 0; i < count;) {
            const auto bytes = bytesOf(1 + i % 5, static_cast<std::uint8_t>(i));
            if (ring.write({i, 0, static_cast<std::uint32_t>(bytes.size())}, bytes.data()))
                ++i;
            else
                std::this_thread::yield();
        }
    });
    int next = 0;
    while (next < count) {
        RtMidiRingRecord record;
        if (!ring.peek(record)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(record.dueNs, next);
        std::vector<std::uint8_t> got(record.length);
        ring.take(got.data());
        ASSERT_EQ(got, bytesOf(1 + next % 5, static_cast<std::uint8_t>(next)));
        ++next;
    }
    producer.join();
}
