#pragma once
// Storage for sequences of small plain values (event bytes): up to kInline elements live
// inside the object, so a 3-byte channel message costs no heap block of its own.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace kestrune::detail {

template <class T, std::uint32_t kInline>
class SmallPodVector {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    SmallPodVector() = default;
    SmallPodVector(const SmallPodVector& other) { assign(other); }
    SmallPodVector(SmallPodVector&& other) noexcept { steal(other); }
    SmallPodVector& operator=(const SmallPodVector& other) {
        if (this != &other) {
            m_size = 0;
            assign(other);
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
    T* data() { return isInline() ? m_store.inlined : m_store.heap; }
    const T* data() const { return isInline() ? m_store.inlined : m_store.heap; }
    T& operator[](std::uint32_t i) { return data()[i]; }
    const T& operator[](std::uint32_t i) const { return data()[i]; }

    void clear() { m_size = 0; }
    void push_back(const T& value) {
        T copy = value;  // value may live inside this vector
        grow(m_size + 1);
        data()[m_size++] = copy;
    }

    void insert(std::uint32_t index, const T& value) {
        T copy = value;  // value may live inside this vector
        grow(m_size + 1);
        T* d = data();
        std::memmove(d + index + 1, d + index, (m_size - index) * sizeof(T));
        d[index] = copy;
        ++m_size;
    }

    // values must not lie inside this vector.
    void append(const T* values, std::uint32_t count) {
        if (count == 0) return;
        grow(m_size + count);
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
    bool isInline() const { return m_capacity <= kInline; }

    void grow(std::uint32_t wanted) {
        if (wanted <= capacity()) return;
        std::uint32_t newCapacity = capacity() * 2;
        if (newCapacity < wanted) newCapacity = wanted;
        T* block = static_cast<T*>(std::malloc(newCapacity * sizeof(T)));
        if (!block) throw std::bad_alloc();
        std::memcpy(block, data(), m_size * sizeof(T));
        release();
        m_store.heap = block;
        m_capacity = newCapacity;
    }

    std::uint32_t capacity() const { return isInline() ? kInline : m_capacity; }

    void assign(const SmallPodVector& other) {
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
        if (!isInline()) std::free(m_store.heap);
        m_capacity = kInline;
    }

    union Store {
        T* heap;
        T inlined[kInline];
    } m_store{};
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInline;  // <= kInline means the inline store is in use
};

}  // namespace kestrune::detail
