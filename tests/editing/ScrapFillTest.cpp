#include "editing/ScrapFill.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "sequence/MidiTables.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

struct BatchesStruct {
    std::mutex lock;
    std::vector<ScrapRowStruct> rows;
    int batches = 0;
    bool last = false;
};

ScrapFill::Batch collect(BatchesStruct& into) {
    return [&into](std::vector<ScrapRowStruct>&& rows, bool last) {
        std::lock_guard<std::mutex> lock(into.lock);
        for (ScrapRowStruct& row : rows) into.rows.push_back(std::move(row));
        ++into.batches;
        into.last = last;
    };
}

bool waitForLast(BatchesStruct& b) {
    for (int i = 0; i < 2000; ++i) {
        {
            std::lock_guard<std::mutex> lock(b.lock);
            if (b.last) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

// Rows in the buffer's order with "0" for the track, in batches, the last one marked; the
// channel of a meta event stays empty.
TEST(ScrapFill, RowsInOrderInBatches) {
    ILinkedSequence<CEvent> buffer;
    for (int i = 0; i < 1200; ++i) buffer.addAsLast(noteOn(i, 60, 100, 2));
    buffer.addAsLast(tempoEvent(5000));
    BatchesStruct b;
    ScrapFill fill(buffer, collect(b));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard<std::mutex> lock(b.lock);
        EXPECT_EQ(b.batches, 0) << "filled before it was woken";
    }
    fill.wake();
    ASSERT_TRUE(waitForLast(b));
    std::lock_guard<std::mutex> lock(b.lock);
    ASSERT_EQ(b.rows.size(), 1201u);
    EXPECT_EQ(b.batches, 3);
    EXPECT_EQ(b.rows[0].track, "0");
    EXPECT_EQ(b.rows[7].time, "7");
    EXPECT_EQ(b.rows[0].channel, "3");
    EXPECT_EQ(b.rows[1200].time, "5000");
    EXPECT_TRUE(b.rows[1200].channel.empty());
    EXPECT_TRUE(fill.stopped());
}

// An empty buffer ends at once with one empty last batch.
TEST(ScrapFill, EmptyBufferEndsAtOnce) {
    ILinkedSequence<CEvent> buffer;
    BatchesStruct b;
    ScrapFill fill(buffer, collect(b));
    fill.wake();
    ASSERT_TRUE(waitForLast(b));
    EXPECT_TRUE(b.rows.empty());
}

// Closing during a long fill stops it before the end; the destructor joins before the
// buffer goes; a viewer closed before its fill was woken never calls back.
TEST(ScrapFill, StopDuringALongFill) {
    ILinkedSequence<CEvent> buffer;
    for (int i = 0; i < 300000; ++i) buffer.addAsLast(noteOn(i));
    BatchesStruct b;
    {
        ScrapFill fill(buffer, collect(b));
        fill.wake();
        while (true) {
            std::lock_guard<std::mutex> lock(b.lock);
            if (b.batches > 0) break;
        }
        fill.stop();
    }
    EXPECT_LT(b.rows.size(), buffer.numberOfElements());
    EXPECT_FALSE(b.last);
    BatchesStruct never;
    { ScrapFill unwoken(buffer, collect(never)); }
    EXPECT_EQ(never.batches, 0);
}
