#include "platform/base/ISequence.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTRUNE_SANITIZED_ALLOCATOR 1
// The sanitizers' own count (their header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes the process holds on the heap right now.
std::size_t heapBytesInUse() {
#ifdef KESTRUNE_SANITIZED_ALLOCATOR
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks + mallinfo2().hblkhd;
#endif
}

template <class T>
std::vector<T> contents(const ISequence<T>& sequence) {
    std::vector<T> out;
    for (const T& element : sequence) out.push_back(element);
    return out;
}

ILinkedSequence<unsigned char> bytesOf(std::size_t count, unsigned char first = 0) {
    ILinkedSequence<unsigned char> bytes;
    for (std::size_t i = 0; i < count; ++i) bytes.addAsLast(static_cast<unsigned char>(first + i));
    return bytes;
}

void expectBytes(const ISequence<unsigned char>& bytes, std::size_t count, unsigned char first) {
    ASSERT_EQ(bytes.numberOfElements(), count);
    for (std::size_t i = 1; i <= count; ++i)
        ASSERT_EQ(bytes.elementAtPosition(i), static_cast<unsigned char>(first + i - 1))
            << "position " << i;
}

// An element that owns a heap block and moves by its bytes, as events do: a relocation gone
// wrong frees a block twice or leaks one (ASan), and the live count shows a destructor
// missed or run twice.
class Owned {
  public:
    using triviallyRelocatable = std::true_type;
    static inline int live = 0;
    explicit Owned(int value = 0) : m_value(new int(value)) { ++live; }
    Owned(const Owned& other) : Owned(*other.m_value) {}
    Owned(Owned&& other) noexcept : m_value(std::exchange(other.m_value, nullptr)) { ++live; }
    Owned& operator=(Owned other) noexcept {
        std::swap(m_value, other.m_value);
        return *this;
    }
    ~Owned() {
        delete m_value;
        --live;
    }
    int value() const { return m_value ? *m_value : -1; }

  private:
    int* m_value;
};

std::vector<int> valuesOf(const ISequence<Owned>& sequence) {
    std::vector<int> out;
    for (const Owned& element : sequence) out.push_back(element.value());
    return out;
}

std::vector<int> range(int first, int last) {
    std::vector<int> out(static_cast<std::size_t>(last - first + 1));
    std::iota(out.begin(), out.end(), first);
    return out;
}

}  // namespace

// Positions count from 1; the add operations return where the element went.
TEST(ISequence, AddOperationsPlaceElementsAtOneBasedPositions) {
    ISequence<int> numbers;
    EXPECT_EQ(numbers.addAsLast(20), 1u);
    EXPECT_EQ(numbers.addAsFirst(10), 1u);
    EXPECT_EQ(numbers.add(40), 3u);
    EXPECT_EQ(numbers.addAtPosition(3, 30), 3u);
    EXPECT_EQ(numbers.addAtPosition(5, 50), 5u);
    EXPECT_EQ(contents(numbers), (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(numbers.firstElement(), 10);
    EXPECT_EQ(numbers.lastElement(), 50);
    numbers.replaceAtPosition(2, 21);
    numbers.removeAtPosition(1);
    EXPECT_EQ(contents(numbers), (std::vector<int>{21, 30, 40, 50}));
    numbers.removeAll();
    EXPECT_TRUE(numbers.isEmpty());
}

// Every position outside 1 .. count (count + 1 for inserting) throws IPositionInvalid and
// leaves the sequence unchanged.
TEST(ISequence, BadPositionsThrowAndChangeNothing) {
    ISequence<std::string> words;
    words.add("one");
    words.add("two");
    EXPECT_THROW(words.elementAtPosition(0), IPositionInvalid);
    EXPECT_THROW(words.elementAtPosition(3), IPositionInvalid);
    EXPECT_THROW(words.replaceAtPosition(0, "x"), IPositionInvalid);
    EXPECT_THROW(words.removeAtPosition(3), IPositionInvalid);
    EXPECT_THROW(words.addAtPosition(0, "x"), IPositionInvalid);
    EXPECT_THROW(words.addAtPosition(4, "x"), IPositionInvalid);
    EXPECT_EQ(contents(words), (std::vector<std::string>{"one", "two"}));
    ISequence<std::string> empty;
    EXPECT_THROW(empty.firstElement(), IPositionInvalid);
    EXPECT_THROW(empty.removeLast(), IPositionInvalid);
    EXPECT_THROW(empty.elementAtPosition(static_cast<std::size_t>(-1)), IPositionInvalid);
    // IPositionInvalid belongs to the family that connections catch.
    EXPECT_THROW(empty.removeFirst(), IException);
}

// A cursor walks forward and back, becomes invalid past either end, and a cursor that
// points nowhere (or at another sequence) is refused.
TEST(ISequence, CursorsWalkAndRefuseInvalidUse) {
    ILinkedSequence<int> numbers;
    for (int i = 1; i <= 3; ++i) numbers.add(i * 10);
    ILinkedSequence<int>::Cursor cursor(numbers);
    EXPECT_FALSE(cursor.isValid());
    EXPECT_EQ(cursor.position(), 0u);
    EXPECT_THROW(numbers.elementAt(cursor), ICursorInvalid);
    std::vector<int> seen;
    forICursor(cursor) seen.push_back(numbers.elementAt(cursor));
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
    EXPECT_FALSE(cursor.isValid());
    EXPECT_TRUE(cursor.setToLast());
    EXPECT_TRUE(cursor.setToPrevious());
    EXPECT_EQ(cursor.element(), 20);
    EXPECT_TRUE(cursor.setToPrevious());
    EXPECT_FALSE(cursor.setToPrevious());
    EXPECT_FALSE(cursor.setToNext());
    EXPECT_FALSE(cursor.setToPosition(4));
    EXPECT_TRUE(numbers.setToPosition(2, cursor));
    ILinkedSequence<int> other;
    other.add(1);
    EXPECT_THROW(other.elementAt(cursor), ICursorInvalid);
    ILinkedSequence<int> empty;
    ILinkedSequence<int>::Cursor none(empty);
    EXPECT_FALSE(none.setToFirst());
    EXPECT_FALSE(none.setToLast());
}

// addAsNext leaves the cursor on the new element; removeAt moves it to the follower.
TEST(ISequence, CursorEditsKeepTheCursorOnTheRightElement) {
    ISequence<int> numbers;
    numbers.add(1);
    numbers.add(3);
    auto cursor = numbers.newCursor();
    cursor.setToFirst();
    EXPECT_EQ(numbers.addAsNext(2, cursor), 2u);
    EXPECT_EQ(cursor.element(), 2);
    numbers.addAsPrevious(0, cursor);
    EXPECT_EQ(contents(numbers), (std::vector<int>{1, 0, 2, 3}));
    cursor.setToPosition(2);
    numbers.removeAt(cursor);
    EXPECT_EQ(cursor.element(), 2);
    cursor.setToLast();
    numbers.removeAt(cursor);
    EXPECT_FALSE(cursor.isValid());
    EXPECT_THROW(numbers.removeAt(cursor), ICursorInvalid);
    EXPECT_THROW(numbers.addAsNext(9, cursor), ICursorInvalid);
    EXPECT_THROW(numbers.replaceAt(numbers.newCursor(), 5), ICursorInvalid);
}

// Byte sequences keep their bytes through copies, moves and growth past the inline store,
// in both directions (inline to heap and back).
TEST(ISequenceBytes, BytesSurviveCopiesMovesAndGrowth) {
    for (std::size_t count : {0u, 1u, 3u, 7u, 8u, 9u, 16u, 17u, 33u, 200u}) {
        SCOPED_TRACE(count);
        ILinkedSequence<unsigned char> original = bytesOf(count, 7);
        ILinkedSequence<unsigned char> copy(original);
        expectBytes(copy, count, 7);
        ILinkedSequence<unsigned char> moved(std::move(copy));
        expectBytes(moved, count, 7);
        EXPECT_EQ(copy.numberOfElements(), 0u);
        copy.add(1);  // a moved-from sequence is usable again
        EXPECT_EQ(copy.numberOfElements(), 1u);

        ILinkedSequence<unsigned char> small = bytesOf(3, 100);
        ILinkedSequence<unsigned char> large = bytesOf(40, 50);
        small = original;
        expectBytes(small, count, 7);
        large = original;
        expectBytes(large, count, 7);
        large = bytesOf(40, 50);
        large = std::move(moved);
        expectBytes(large, count, 7);
        const auto& self = large;
        large = self;
        expectBytes(large, count, 7);
        expectBytes(original, count, 7);
    }
}

// Inserting at the front while the store grows keeps every byte in order.
TEST(ISequenceBytes, InsertingAtTheFrontWhileGrowingKeepsOrder) {
    ISequence<unsigned char> bytes;
    for (int i = 99; i >= 0; --i) bytes.addAsFirst(static_cast<unsigned char>(i));
    expectBytes(bytes, 100, 0);
    bytes.addAtPosition(51, bytes.elementAtPosition(1));  // an element of the sequence itself
    EXPECT_EQ(bytes.elementAtPosition(51), 0);
    bytes.removeAtPosition(51);
    while (bytes.numberOfElements() > 2) bytes.removeLast();
    expectBytes(bytes, 2, 0);
    ISequence<unsigned char> copy = bytes;
    expectBytes(copy, 2, 0);
}

// A 3-byte channel message in a byte sequence costs no heap block, whatever capacity the
// caller asks for.
TEST(ISequenceBytes, ThreeByteSequenceAllocatesNothing) {
    std::size_t before = heapBytesInUse();
    {
        ILinkedSequence<unsigned char> message(100);
        message.addAsLast(0x90);
        message.addAsLast(60);
        message.addAsLast(100);
        ILinkedSequence<unsigned char> copy(message);
        EXPECT_EQ(heapBytesInUse(), before);
        EXPECT_EQ(copy.elementAtPosition(3), 100);
    }
    EXPECT_LE(sizeof(ILinkedSequence<unsigned char>), 16u);
}

// Elements that move by their bytes survive growth, inserts and removals anywhere, copies,
// moves and giving back spare room, and each is destroyed exactly once.
TEST(ISequenceRelocating, ElementsSurviveEveryEditAndAreDestroyedOnce) {
    {
        ISequence<Owned> owned;
        for (int i = 1; i <= 100; ++i) owned.addAsLast(Owned(i));
        owned.addAsFirst(Owned(0));
        owned.addAtPosition(51, Owned(-5));
        owned.removeAtPosition(51);
        EXPECT_EQ(valuesOf(owned), range(0, 100));
        owned.addNewAsLast() = Owned(101);
        owned.reserve(5000);
        owned.compact();
        EXPECT_EQ(owned.capacity(), owned.numberOfElements());
        EXPECT_EQ(valuesOf(owned), range(0, 101));

        ISequence<Owned> copy(owned);
        ISequence<Owned> moved(std::move(owned));
        EXPECT_TRUE(owned.isEmpty());
        owned.addAsLast(Owned(7));  // a moved-from sequence is usable again
        copy = moved;
        const auto& self = copy;
        copy = self;
        moved = std::move(owned);
        EXPECT_EQ(valuesOf(copy), range(0, 101));
        EXPECT_EQ(valuesOf(moved), std::vector<int>{7});
        while (copy.numberOfElements() > 1) copy.removeFirst();
        EXPECT_EQ(valuesOf(copy), std::vector<int>{101});
        copy.removeAll();
        copy.compact();
        EXPECT_EQ(copy.capacity(), 0u);
    }
    EXPECT_EQ(Owned::live, 0);
}

// Adding elements of the sequence itself while it grows (the block may move) copies them
// before it moves.
TEST(ISequenceRelocating, AddingItsOwnElementsWhileGrowing) {
    {
        ISequence<Owned> owned;
        owned.addAsLast(Owned(1));
        owned.compact();
        owned.addAsLast(owned.elementAtPosition(1));
        owned.compact();
        owned.addAtPosition(1, owned.elementAtPosition(2));
        owned.compact();
        owned.addAsLast(&owned.elementAtPosition(1), owned.numberOfElements());
        EXPECT_EQ(valuesOf(owned), std::vector<int>(6, 1));
    }
    EXPECT_EQ(Owned::live, 0);
}
