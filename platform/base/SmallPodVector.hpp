#pragma once
// Storage for sequences of small plain values (event bytes): up to kInline elements live
// inside the object, so a 3-byte channel message costs no heap block of its own. Longer
// ones live in a heap block of their own, or point into a SharedPodBlock (a long event's
// bytes in the file chunk read), which copying only shares. Any change to a shared vector,
// and any non-const access to its elements, first gives it its own copy.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "platform/base/SharedPodBlock.hpp"

namespace kestrune::detail {

template <class T, std::uint32_t kInline>
class SmallPodVector {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    using Block = SharedPodBlock<T>;

    SmallPodVector() = default;
    SmallPodVector(const SmallPodVector& other) { copyFrom(other); }
    SmallPodVector(SmallPodVector&& other) noexcept { steal(other); }
    SmallPodVector& operator=(const SmallPodVector& other) {
        if (this != &other) {
            if (other.isShared() || isShared()) release();
            m_size = 0;
            copyFrom(other);
        }
        return *this;
    }
    SmallPodVector& operator=(SmallPodVector&& other) noexcept {
        if (this != &other) {
            release();
            steal(other);
        }
        return *this;
    }
    ~SmallPodVector() { release(); }

    std::uint32_t size() const { return m_size; }
    T* data() {
        if (isShared()) ownCopy(m_size);
        return isInline() ? m_store.inlined : m_store.heap;
    }
    const T* data() const { return isInline() ? m_store.inlined : m_store.heap; }
    T& operator[](std::uint32_t i) { return data()[i]; }
    const T& operator[](std::uint32_t i) const { return data()[i]; }

    // Shared storage: the count elements at from, which lie in block, are this vector's,
    // with a reference of its own to the block. Fewer than fit inside are copied.
    void share(Block& block, const T* from, std::uint32_t count) {
        const auto offset = static_cast<std::size_t>(from - block.data());
        if (count <= kInline || offset > kOffsetMask) {
            clear();
            append(from, count);
            return;
        }
        block.addReference();
        release();
        m_store.heap = const_cast<T*>(from);
        m_size = count;
        m_capacity = kSharedFlag | static_cast<std::uint32_t>(offset);
    }
    bool isShared() const { return (m_capacity & kSharedFlag) != 0; }
    // A shared vector takes its own copy, so its block can go.
    void unshare() {
        if (isShared()) ownCopy(m_size);
    }

    void clear() {
        if (isShared()) release();
        m_size = 0;
    }
    void push_back(const T& value) {
        T copy = value;  // value may live inside this vector
        grow(std::uint64_t{m_size} + 1);
        data()[m_size++] = copy;
    }

    void insert(std::uint32_t index, const T& value) {
        T copy = value;  // value may live inside this vector
        grow(std::uint64_t{m_size} + 1);
        T* d = data();
        std::memmove(d + index + 1, d + index, (m_size - index) * sizeof(T));
        d[index] = copy;
        ++m_size;
    }

    // values must not lie inside this vector.
    void append(const T* values, std::uint32_t count) {
        if (count == 0) return;
        grow(std::uint64_t{m_size} + count);
        T* to = data() + m_size;
        // The bytes of a channel message: a loop beats a call to memcpy.
        if (count <= kInline)
            for (std::uint32_t i = 0; i < count; ++i) to[i] = values[i];
        else
            std::memcpy(to, values, count * sizeof(T));
        m_size += count;
    }

    void erase(std::uint32_t index) {
        T* d = data();
        std::memmove(d + index, d + index + 1, (m_size - index - 1) * sizeof(T));
        --m_size;
    }

  private:
    // m_capacity: up to kInline the inline store is in use; with kSharedFlag the elements
    // lie in a shared block, the low bits their offset in it; else the heap block's size.
    static constexpr std::uint32_t kSharedFlag = 0x80000000u;
    static constexpr std::uint32_t kOffsetMask = kSharedFlag - 1;
    static constexpr std::uint32_t kMaxCapacity = kOffsetMask;

    bool isInline() const { return m_capacity <= kInline; }

    void grow(std::uint64_t wanted) {
        if (isShared()) {
            ownCopy(wanted);
            return;
        }
        if (wanted <= capacity()) return;
        std::uint64_t newCapacity = std::uint64_t{capacity()} * 2;
        if (newCapacity < wanted) newCapacity = wanted;
        if (newCapacity > kMaxCapacity) newCapacity = kMaxCapacity;
        reallocate(wanted, newCapacity);
    }

    // A heap block of its own, for a shared vector about to change.
    void ownCopy(std::uint64_t wanted) {
        const std::uint64_t size = wanted > m_size ? wanted : m_size;
        reallocate(size, size);
    }

    // newCapacity > kInline (a shared vector holds more than fit inside).
    void reallocate(std::uint64_t wanted, std::uint64_t newCapacity) {
        if (wanted > kMaxCapacity) throw std::length_error("SmallPodVector: too many elements");
        T* block = static_cast<T*>(std::malloc(newCapacity * sizeof(T)));
        if (!block) throw std::bad_alloc();
        std::memcpy(block, static_cast<const SmallPodVector&>(*this).data(), m_size * sizeof(T));
        release();
        m_store.heap = block;
        m_capacity = static_cast<std::uint32_t>(newCapacity);
    }

    std::uint32_t capacity() const { return isInline() ? kInline : m_capacity; }

    // Into an empty, unshared vector.
    void copyFrom(const SmallPodVector& other) {
        if (other.isShared()) {
            Block::owning(other.m_store.heap, other.m_capacity & kOffsetMask)->addReference();
            release();
            m_store.heap = other.m_store.heap;
            m_size = other.m_size;
            m_capacity = other.m_capacity;
            return;
        }
        grow(other.m_size);
        std::memcpy(data(), other.data(), other.m_size * sizeof(T));
        m_size = other.m_size;
    }

    void steal(SmallPodVector& other) {
        std::memcpy(&m_store, &other.m_store, sizeof m_store);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_size = 0;
        other.m_capacity = kInline;
    }

    void release() {
        if (isShared())
            Block::owning(m_store.heap, m_capacity & kOffsetMask)->release();
        else if (!isInline())
            std::free(m_store.heap);
        m_capacity = kInline;
    }

    union Store {
        T* heap;  // also the first element in a shared block
        T inlined[kInline];
    } m_store{};
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;
};

}  // namespace kestrune::detail
