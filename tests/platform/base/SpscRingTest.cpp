#include "platform/base/SpscRing.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Staged values stay unseen until published, then come out in order; a full ring refuses.
TEST(SpscRing, StagedValuesAppearTogetherOnPublish) {
    SpscRing<int> ring(3);  // rounded up to 4
    EXPECT_TRUE(ring.stage(1));
    EXPECT_TRUE(ring.stage(2));
    EXPECT_TRUE(ring.empty());
    int value = 0;
    EXPECT_FALSE(ring.pop(value));
    ring.publish();
    EXPECT_TRUE(ring.push(3));
    EXPECT_TRUE(ring.push(4));
    EXPECT_FALSE(ring.push(5));
    EXPECT_EQ(ring.freeSlots(), 0u);
    std::vector<int> seen;
    EXPECT_EQ(ring.drain([&](int v) { seen.push_back(v); }), 4u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ring.freeSlots(), 4u);
}

// Bulk writes are all or nothing and wrap around the end; reads take what there is.
TEST(SpscRing, BulkWriteAndReadAcrossTheWrap) {
    SpscRing<float> ring(8);
    const float first[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(ring.write(first, 6));
    float out[8] = {};
    ASSERT_EQ(ring.read(out, 4), 4u);
    const float second[6] = {7, 8, 9, 10, 11, 12};
    EXPECT_TRUE(ring.write(second, 6));  // slots 6, 7, then 0-3
    EXPECT_FALSE(ring.write(second, 1));
    EXPECT_EQ(ring.size(), 8u);
    ASSERT_EQ(ring.read(out, 8), 8u);
    const float expected[8] = {5, 6, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(ring.read(out, 8), 0u);
    ASSERT_TRUE(ring.write(first, 3));
    ring.clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.freeSlots(), 8u);
}

// Groups published from another thread arrive whole and in order, never torn.
TEST(SpscRing, PublishedGroupsCrossThreadsWhole) {
    SpscRing<int> ring(64);
    constexpr int groups = 50000;
    std::thread producer([&] {
        for (int g = 0; g < groups;) {
            if (ring.freeSlots() < 3) {
                std::this_thread::yield();
                continue;
            }
            for (int k = 0; k < 3; ++k) ring.stage(g * 3 + k);
            ring.publish();
            ++g;
        }
    });
    int next = 0;
    while (next < groups * 3) {
        std::size_t taken = ring.drain([&](int v) {
            ASSERT_EQ(v, next);
            ++next;
        });
        EXPECT_EQ(taken % 3, 0u);
        if (taken == 0) std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(ring.empty());
}
