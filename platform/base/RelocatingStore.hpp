#pragma once
// Storage for sequences of elements that can be moved by copying their bytes (events):
// growth and shrinking go through realloc, which moves a large block by remapping its pages,
// so a track can reserve room for the most events its chunk could hold, fill what it needs
// and give the rest back, without copying and without a pass that counts them first.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace kestrune::detail {

// A type opts in with a member `using triviallyRelocatable = std::true_type;` when none of
// its parts points into itself.
template <class T>
concept TriviallyRelocatable = T::triviallyRelocatable::value;

template <class T>
class RelocatingStore {
    static_assert(std::is_nothrow_move_constructible_v<T>);
    static_assert(alignof(T) <= alignof(std::max_align_t));

  public:
    RelocatingStore() = default;
    RelocatingStore(const RelocatingStore& other) { append(other.m_items, other.m_size); }
    RelocatingStore(RelocatingStore&& other) noexcept { swap(other); }
    RelocatingStore& operator=(const RelocatingStore& other) {
        if (this != &other) {
            RelocatingStore copy(other);
            swap(copy);
        }
        return *this;
    }
    RelocatingStore& operator=(RelocatingStore&& other) noexcept {
        RelocatingStore taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~RelocatingStore() {
        clear();
        std::free(m_items);
    }

    std::uint32_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    T& operator[](std::uint32_t i) { return m_items[i]; }
    const T& operator[](std::uint32_t i) const { return m_items[i]; }

    void clear() {
        for (std::uint32_t i = 0; i < m_size; ++i) m_items[i].~T();
        m_size = 0;
    }
    // The value is copied or moved out first: it may be an element of this store.
    void push_back(const T& value) { place(T(value)); }
    void push_back(T&& value) { place(T(std::move(value))); }
    T& emplace_back() {
        if (m_size == m_capacity) grow(m_size + 1);
        T* slot = ::new (static_cast<void*>(m_items + m_size)) T();
        ++m_size;
        return *slot;
    }
    void append(const T* values, std::uint32_t count) {
        if (count == 0) return;
        if (!std::less<const T*>()(values, m_items) &&
            std::less<const T*>()(values, m_items + m_size)) {
            RelocatingStore copies;
            copies.append(values, count);
            return append(copies);
        }
        reserve(std::size_t{m_size} + count);
        for (std::uint32_t i = 0; i < count; ++i) {
            ::new (static_cast<void*>(m_items + m_size)) T(values[i]);
            ++m_size;
        }
    }
    void insert(std::uint32_t index, const T& value) {
        T copy(value);
        if (m_size == m_capacity) grow(m_size + 1);
        relocate(m_items + index + 1, m_items + index, m_size - index);
        ::new (static_cast<void*>(m_items + index)) T(std::move(copy));
        ++m_size;
    }
    void erase(std::uint32_t index) {
        m_items[index].~T();
        relocate(m_items + index, m_items + index + 1, m_size - index - 1);
        --m_size;
    }
    // Shrinking a block leaves it where it is.
    void compact() {
        if (m_capacity > m_size) resize(m_size);
    }
    void reserve(std::size_t count) {
        if (count > m_capacity) resize(count);
    }

  private:
    void swap(RelocatingStore& other) noexcept {
        std::swap(m_items, other.m_items);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    void place(T&& value) {
        if (m_size == m_capacity) grow(m_size + 1);
        ::new (static_cast<void*>(m_items + m_size)) T(std::move(value));
        ++m_size;
    }

    // Moves the appended elements of another store in by their bytes.
    void append(RelocatingStore& other) {
        reserve(std::size_t{m_size} + other.m_size);
        relocate(m_items + m_size, other.m_items, other.m_size);
        m_size += other.m_size;
        other.m_size = 0;
    }

    void grow(std::size_t wanted) {
        const std::size_t doubled = std::size_t{m_capacity} * 2;
        resize(wanted > doubled ? wanted : doubled < 4 ? 4 : doubled);
    }

    void resize(std::size_t count) {
        if (count > std::numeric_limits<std::uint32_t>::max() ||
            count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        if (count == 0) {
            std::free(m_items);
            m_items = nullptr;
        } else {
            void* block = std::realloc(static_cast<void*>(m_items), count * sizeof(T));
            if (!block) throw std::bad_alloc();  // the old block is still whole
            m_items = static_cast<T*>(block);
        }
        m_capacity = static_cast<std::uint32_t>(count);
    }

    static void relocate(T* to, T* from, std::uint32_t count) {
        std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(T));
    }

    T* m_items = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};

}  // namespace kestrune::detail
