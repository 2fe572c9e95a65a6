#include "platform/base/SmallPodVector.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "platform/base/SharedPodBlock.hpp"

namespace {

using Vector = kestrune::detail::SmallPodVector<unsigned char, 8>;
using Block = kestrune::detail::SharedPodBlock<unsigned char>;

// A block of count bytes 0, 1, 2, ... that the test holds one reference to.
class TestBlock {
  public:
    explicit TestBlock(std::size_t count) : m_block(Block::create(count)) {
        for (std::size_t i = 0; i < count; ++i) m_block->data()[i] = static_cast<unsigned char>(i);
    }
    ~TestBlock() { drop(); }
    Block& operator*() { return *m_block; }
    Block* operator->() { return m_block; }
    // The test's own reference goes; the sharers keep the block.
    void drop() {
        if (m_block) m_block->release();
        m_block = nullptr;
    }

  private:
    Block* m_block;
};

std::vector<unsigned char> contents(const Vector& v) {
    return std::vector<unsigned char>(v.data(), v.data() + v.size());
}

std::vector<unsigned char> run(unsigned char first, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

}  // namespace

// A shared vector points into the block with a reference of its own; a copy only adds a
// reference, and each reference goes with its vector.
TEST(SmallPodVector, CopiesOfASharedVectorShareTheBlock) {
    TestBlock block(100);
    {
        Vector a;
        a.share(*block, block->data() + 10, 20);
        EXPECT_TRUE(a.isShared());
        EXPECT_EQ(a.size(), 20u);
        EXPECT_EQ(static_cast<const Vector&>(a).data(), block->data() + 10);
        EXPECT_EQ(block->references(), 2u);
        Vector b(a);
        Vector c;
        c = b;
        EXPECT_TRUE(b.isShared());
        EXPECT_TRUE(c.isShared());
        EXPECT_EQ(static_cast<const Vector&>(c).data(), block->data() + 10);
        EXPECT_EQ(block->references(), 4u);
        EXPECT_EQ(contents(c), run(10, 20));
    }
    EXPECT_EQ(block->references(), 1u);
}

// A run that fits inside the vector is copied there and holds no reference.
TEST(SmallPodVector, ShortRunsAreCopiedInside) {
    TestBlock block(16);
    Vector v;
    v.share(*block, block->data() + 4, 8);
    EXPECT_FALSE(v.isShared());
    EXPECT_EQ(block->references(), 1u);
    EXPECT_EQ(contents(v), run(4, 8));
}

// Every change, and every non-const access, gives the changed vector its own copy first:
// the other sharer and the block keep their bytes, and the changed one lets go of the block.
TEST(SmallPodVector, EachChangeCopiesAndLeavesTheOtherSharer) {
    struct Case {
        const char* name;
        std::function<void(Vector&)> change;
        std::vector<unsigned char> expected;  // from the run 10 .. 29
    };
    std::vector<unsigned char> appended = run(10, 20);
    appended.insert(appended.end(), {1, 2, 3});
    std::vector<unsigned char> pushed = run(10, 20);
    pushed.push_back(99);
    std::vector<unsigned char> inserted = run(10, 20);
    inserted.insert(inserted.begin() + 5, 99);
    std::vector<unsigned char> erased = run(10, 20);
    erased.erase(erased.begin());
    std::vector<unsigned char> written = run(10, 20);
    written[3] = 99;
    const unsigned char three[] = {1, 2, 3};
    const Case cases[] = {
        {"data()", [](Vector& v) { v.data()[3] = 99; }, written},
        {"operator[]", [](Vector& v) { v[3] = 99; }, written},
        {"push_back", [](Vector& v) { v.push_back(99); }, pushed},
        {"push_back of its own byte", [](Vector& v) { v.push_back(v[0]); },
         [] {
             std::vector<unsigned char> r = run(10, 20);
             r.push_back(10);
             return r;
         }()},
        {"insert", [](Vector& v) { v.insert(5, 99); }, inserted},
        {"append", [&](Vector& v) { v.append(three, 3); }, appended},
        {"erase", [](Vector& v) { v.erase(0); }, erased},
        {"clear", [](Vector& v) { v.clear(); }, {}},
        {"unshare", [](Vector& v) { v.unshare(); }, run(10, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBlock block(64);
        Vector changed, other;
        changed.share(*block, block->data() + 10, 20);
        other = changed;
        ASSERT_EQ(block->references(), 3u);
        c.change(changed);
        EXPECT_FALSE(changed.isShared());
        EXPECT_EQ(contents(changed), c.expected);
        EXPECT_TRUE(other.isShared());
        EXPECT_EQ(contents(other), run(10, 20));
        EXPECT_EQ(block->references(), 2u);
        // The copy is the changed vector's own: the block's bytes stay as they were.
        EXPECT_EQ(std::vector<unsigned char>(block->data() + 10, block->data() + 30), run(10, 20));
    }
}

// Moves hand the reference on; the vector moved from is empty and holds none.
TEST(SmallPodVector, MovesHandTheReferenceOn) {
    TestBlock block(64);
    Vector a;
    a.share(*block, block->data() + 8, 30);
    Vector b(std::move(a));
    EXPECT_EQ(a.size(), 0u);
    EXPECT_FALSE(a.isShared());
    EXPECT_TRUE(b.isShared());
    EXPECT_EQ(block->references(), 2u);
    Vector c;
    c.append(run(0, 20).data(), 20);  // a heap block of its own, freed by the move
    c = std::move(b);
    EXPECT_TRUE(c.isShared());
    EXPECT_EQ(contents(c), run(8, 30));
    EXPECT_EQ(block->references(), 2u);
    c = Vector();
    EXPECT_EQ(block->references(), 1u);
}

// Assigning over a shared vector lets go of its block, whatever it gets instead; assigning a
// vector to itself changes nothing.
TEST(SmallPodVector, AssignmentOverASharedVectorLetsGoOfItsBlock) {
    TestBlock first(64), second(64);
    Vector a, b, onHeap, inside;
    a.share(*first, first->data(), 40);
    b.share(*second, second->data() + 1, 40);
    onHeap.append(run(50, 30).data(), 30);
    inside.push_back(7);
    const Vector& same = a;
    a = same;
    EXPECT_EQ(first->references(), 2u);
    a = b;
    EXPECT_EQ(first->references(), 1u);
    EXPECT_EQ(second->references(), 3u);
    EXPECT_EQ(contents(a), run(1, 40));
    a = onHeap;
    EXPECT_FALSE(a.isShared());
    EXPECT_EQ(contents(a), run(50, 30));
    b = inside;
    EXPECT_EQ(second->references(), 1u);
    EXPECT_EQ(contents(b), (std::vector<unsigned char>{7}));
    // A heap vector becomes a sharer of the block.
    onHeap.share(*second, second->data() + 2, 20);
    EXPECT_TRUE(onHeap.isShared());
    EXPECT_EQ(contents(onHeap), run(2, 20));
}

// The block lives while any sharer does, also after its maker let go, and goes with the
// last one (the sanitizer runs see a use after free or a leak).
TEST(SmallPodVector, TheBlockGoesWithItsLastSharer) {
    std::vector<Vector> sharers(3);
    {
        TestBlock block(4096);
        sharers[0].share(*block, block->data() + 100, 1000);
        sharers[1] = sharers[0];
        sharers[2].share(*block, block->data() + 2000, 50);
        block.drop();
    }
    EXPECT_EQ(contents(sharers[1]), run(100, 1000));
    sharers[0] = Vector();
    sharers[1].clear();
    EXPECT_EQ(contents(sharers[2]), run(2000 % 256, 50));
    sharers.clear();
}

// Copies made and dropped on several threads at once keep the count right: the block goes
// exactly once, after the last (run under ThreadSanitizer too).
TEST(SmallPodVector, SharersOnSeveralThreadsCountRight) {
    Vector original;
    {
        TestBlock block(1 << 16);
        original.share(*block, block->data() + 64, 60000);
    }
    std::vector<std::thread> threads;
    std::vector<Vector> kept(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&original, &kept, t] {
            Vector mine(original);
            for (int i = 0; i < 20000; ++i) {
                Vector copy(mine);
                if (i % 100 == 0) copy[0] = static_cast<unsigned char>(i);  // copy on write
                Vector moved(std::move(copy));
            }
            kept[t] = std::move(mine);
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(contents(kept[0]), run(64, 60000));
    EXPECT_EQ(Block::owning(static_cast<const Vector&>(original).data(), 64)->references(), 5u);
    kept.clear();
    EXPECT_EQ(Block::owning(static_cast<const Vector&>(original).data(), 64)->references(), 1u);
}

// Through the sequence a byte list offers: position access that may change an element
// copies, const access does not.
TEST(SmallPodVector, SequenceAccessCopiesOnlyWhenItMayChange) {
    TestBlock block(256);
    ILinkedSequence<unsigned char> bytes;
    bytes.share(*block, block->data() + 16, 100);
    const ILinkedSequence<unsigned char> other = bytes;
    const ILinkedSequence<unsigned char>& view = bytes;
    EXPECT_EQ(view.elementAtPosition(1), 16);
    unsigned sum = 0;
    for (unsigned char b : view) sum += b;
    EXPECT_EQ(sum, (16u + 115u) * 100u / 2u);
    EXPECT_TRUE(bytes.isShared());
    bytes.replaceAtPosition(1, 0);
    EXPECT_FALSE(bytes.isShared());
    EXPECT_EQ(bytes.elementAtPosition(1), 0);
    EXPECT_EQ(other.elementAtPosition(1), 16);
    EXPECT_EQ(block->references(), 2u);
}
