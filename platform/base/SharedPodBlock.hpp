#pragma once
// A block of plain values that several SmallPodVectors may point into (the bytes of long
// events read from one file chunk), freed with its last reference. Bytes a vector points at
// are never written again; the block's maker may still write bytes no vector points at.
// The count is atomic: vectors sharing a block are copied between threads (playback lists,
// the scrap), each vector itself staying with one thread at a time.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace kestrune::detail {

template <class T>
class SharedPodBlock {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    // A block of count unset elements; the caller holds its one reference.
    static SharedPodBlock* create(std::size_t count) {
        static_assert(sizeof(SharedPodBlock) <= kDataOffset);
        if (count > (SIZE_MAX - kDataOffset) / sizeof(T)) throw std::bad_alloc();
        return ::new (::operator new(kDataOffset + count * sizeof(T))) SharedPodBlock;
    }
    // A new block of count elements starting with the first kept of this one, which is
    // released; for a block still being filled. Vectors already pointing into this one keep
    // it, and their bytes, alive.
    SharedPodBlock* moveTo(std::size_t count, std::size_t kept) {
        SharedPodBlock* block = create(count);
        if (kept) std::memcpy(block->data(), data(), kept * sizeof(T));
        release();
        return block;
    }
    // The block a vector's elements lie in, from their place and their offset in it.
    static SharedPodBlock* owning(const T* elements, std::size_t offset) {
        return reinterpret_cast<SharedPodBlock*>(
            reinterpret_cast<char*>(const_cast<T*>(elements - offset)) - kDataOffset);
    }

    T* data() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + kDataOffset); }
    const T* data() const {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + kDataOffset);
    }

    void addReference() { m_references.fetch_add(1, std::memory_order_relaxed); }
    // Frees the block when this was its last reference.
    void release() {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        this->~SharedPodBlock();
        ::operator delete(this);
    }
    std::size_t references() const { return m_references.load(std::memory_order_acquire); }

  private:
    SharedPodBlock() = default;
    ~SharedPodBlock() = default;

    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kDataOffset =
        (sizeof(std::atomic<std::size_t>) + kAlign - 1) / kAlign * kAlign;

    std::atomic<std::size_t> m_references{1};
};

}  // namespace kestrune::detail
