#include "editing/ScrapFill.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "sequence/MidiTables.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

// What the GUI thread would see: the fill's calls, and the batches taken after them.
struct BatchesStruct {
    std::atomic<int> readyCalls{0};
    std::vector<ScrapRowStruct> rows;
    int batches = 0;
    bool last = false;
};

ScrapFill::Ready collect(BatchesStruct& into) {
    return [&into] { ++into.readyCalls; };
}

bool takeOne(ScrapFill& fill, BatchesStruct& b) {
    std::vector<ScrapRowStruct> rows;
    if (!fill.takeBatch(rows, b.last)) return false;
    for (ScrapRowStruct& row : rows) b.rows.push_back(std::move(row));
    ++b.batches;
    return true;
}

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Takes batches as they come until the last.
bool drain(ScrapFill& fill, BatchesStruct& b) {
    return waitFor([&] {
        while (takeOne(fill, b)) {
        }
        return b.last;
    });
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
    EXPECT_EQ(b.readyCalls.load(), 0) << "filled before it was woken";
    fill.wake();
    ASSERT_TRUE(drain(fill, b));
    EXPECT_EQ(b.readyCalls.load(), 3);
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
    ASSERT_TRUE(drain(fill, b));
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
        ASSERT_TRUE(waitFor([&] { return takeOne(fill, b); }));
        fill.stop();
    }
    EXPECT_LT(b.rows.size(), buffer.numberOfElements());
    EXPECT_FALSE(b.last);
    BatchesStruct never;
    { ScrapFill unwoken(buffer, collect(never)); }
    EXPECT_EQ(never.readyCalls.load(), 0);
}

// The fill keeps only a few batches queued ahead of the GUI thread, so a long buffer never
// floods it; each batch taken lets one more come.
TEST(ScrapFill, WaitsWhileItsBatchesAreNotTaken) {
    ILinkedSequence<CEvent> buffer;
    for (int i = 0; i < 20000; ++i) buffer.addAsLast(noteOn(i));
    BatchesStruct b;
    ScrapFill fill(buffer, collect(b));
    fill.wake();
    const int ahead = static_cast<int>(kScrapBatchesAhead);
    ASSERT_TRUE(waitFor([&] { return b.readyCalls.load() == ahead; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(b.readyCalls.load(), ahead);
    ASSERT_TRUE(takeOne(fill, b));
    ASSERT_TRUE(waitFor([&] { return b.readyCalls.load() == ahead + 1; }));
    EXPECT_FALSE(fill.stopped());
    ASSERT_TRUE(drain(fill, b));
    EXPECT_EQ(b.rows.size(), buffer.numberOfElements());
}
