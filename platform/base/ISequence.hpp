#pragma once
// The class library's sequences. Positions count from 1; a bad position throws
// IPositionInvalid, a cursor that points nowhere ICursorInvalid. The capacity given at
// construction is a hint only. Elements are stored contiguously: small plain values
// (bytes) inside the object up to a few, others in a vector.
// Not thread-safe: a sequence that two threads share needs the caller's lock.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/IException.hpp"
#include "platform/base/RelocatingStore.hpp"
#include "platform/base/SharedPodBlock.hpp"
#include "platform/base/SmallPodVector.hpp"

namespace kestrune::detail {

template <class T>
class VectorStore {
  public:
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_items.size()); }
    T& operator[](std::uint32_t i) { return m_items[i]; }
    const T& operator[](std::uint32_t i) const { return m_items[i]; }
    void clear() { m_items.clear(); }
    void push_back(const T& value) { m_items.push_back(value); }
    void push_back(T&& value) { m_items.push_back(std::move(value)); }
    T& emplace_back() { return m_items.emplace_back(); }
    void append(const T* values, std::uint32_t count) {
        m_items.insert(m_items.end(), values, values + count);
    }
    void insert(std::uint32_t index, const T& value) {
        m_items.insert(m_items.begin() + index, value);
    }
    void erase(std::uint32_t index) { m_items.erase(m_items.begin() + index); }
    void compact() { m_items.shrink_to_fit(); }
    void reserve(std::size_t count) { m_items.reserve(count); }
    std::size_t capacity() const { return m_items.capacity(); }

  private:
    std::vector<T> m_items;
};

template <class T>
using SequenceStore = std::conditional_t<
    std::is_trivially_copyable_v<T> && sizeof(T) <= 2, SmallPodVector<T, 8 / sizeof(T)>,
    std::conditional_t<TriviallyRelocatable<T>, RelocatingStore<T>, VectorStore<T>>>;

}  // namespace kestrune::detail

template <class T>
class ISequence {
  public:
    // A cursor is a position that the sequence's own cursor operations keep up to date.
    class Cursor {
      public:
        explicit Cursor(const ISequence& sequence) : m_sequence(&sequence) {}
        bool setToFirst() { return setTo(1); }
        bool setToLast() { return setTo(m_sequence->numberOfElements()); }
        bool setToNext() { return m_position ? setTo(m_position + 1) : false; }
        bool setToPrevious() { return m_position > 1 ? setTo(m_position - 1) : invalidate(); }
        bool setToPosition(std::size_t position) { return setTo(position); }
        bool isValid() const {
            return m_position >= 1 && m_position <= m_sequence->numberOfElements();
        }
        bool invalidate() {
            m_position = 0;
            return false;
        }
        // 1-based; 0 when invalid.
        std::size_t position() const { return isValid() ? m_position : 0; }
        const T& element() const { return m_sequence->elementAt(*this); }

      private:
        friend class ISequence;
        bool setTo(std::size_t position) {
            m_position =
                (position >= 1 && position <= m_sequence->numberOfElements()) ? position : 0;
            return m_position != 0;
        }
        const ISequence* m_sequence;
        std::size_t m_position = 0;
    };

    explicit ISequence(std::size_t capacityHint = 100) { (void)capacityHint; }

    // Size.
    std::size_t numberOfElements() const { return m_store.size(); }
    bool isEmpty() const { return m_store.size() == 0; }
    Cursor newCursor() const { return Cursor(*this); }

    // Adding; each returns the new element's position.
    std::size_t add(const T& element) { return addAsLast(element); }
    std::size_t addAsLast(const T& element) {
        m_store.push_back(element);
        return m_store.size();
    }
    std::size_t addAsLast(T&& element) {
        m_store.push_back(std::move(element));
        return m_store.size();
    }
    // Appends count elements at once (the bytes of a long event); returns the new size.
    std::size_t addAsLast(const T* elements, std::size_t count) {
        m_store.append(elements, static_cast<std::uint32_t>(count));
        return m_store.size();
    }
    // Appends a default element and returns it, for a list filled in place.
    T& addNewAsLast() { return m_store.emplace_back(); }
    std::size_t addAsFirst(const T& element) { return addAtPosition(1, element); }
    // Inserts so that the element ends up at position (1 .. number of elements + 1).
    std::size_t addAtPosition(std::size_t position, const T& element) {
        if (position < 1 || position > numberOfElements() + 1) throwPosition(position);
        m_store.insert(static_cast<std::uint32_t>(position - 1), element);
        return position;
    }
    // Inserts after the cursor's element (at the front for an invalid cursor is an error)
    // and leaves the cursor on the new element.
    std::size_t addAsNext(const T& element, Cursor& cursor) {
        checkCursor(cursor);
        cursor.m_position = addAtPosition(cursor.m_position + 1, element);
        return cursor.m_position;
    }
    std::size_t addAsPrevious(const T& element, Cursor& cursor) {
        checkCursor(cursor);
        return addAtPosition(cursor.m_position, element);
    }

    // Access.
    const T& elementAtPosition(std::size_t position) const { return m_store[index(position)]; }
    T& elementAtPosition(std::size_t position) { return m_store[index(position)]; }
    const T& elementAt(const Cursor& cursor) const {
        checkCursor(cursor);
        return m_store[cursor.m_position - 1];
    }
    T& elementAt(const Cursor& cursor) {
        checkCursor(cursor);
        return m_store[cursor.m_position - 1];
    }
    const T& firstElement() const { return elementAtPosition(1); }
    const T& lastElement() const { return elementAtPosition(numberOfElements()); }
    T& firstElement() { return elementAtPosition(1); }
    T& lastElement() { return elementAtPosition(numberOfElements()); }
    bool setToPosition(std::size_t position, Cursor& cursor) const {
        return cursor.setTo(position);
    }

    // Changing.
    void replaceAtPosition(std::size_t position, const T& element) {
        m_store[index(position)] = element;
    }
    void replaceAt(const Cursor& cursor, const T& element) { elementAt(cursor) = element; }
    void removeAtPosition(std::size_t position) { m_store.erase(index(position)); }
    // Removes the cursor's element; the cursor then stands on the element that followed,
    // or is invalid when there was none.
    void removeAt(Cursor& cursor) {
        checkCursor(cursor);
        m_store.erase(static_cast<std::uint32_t>(cursor.m_position - 1));
        cursor.setTo(cursor.m_position);
    }
    void removeFirst() { removeAtPosition(1); }
    void removeLast() { removeAtPosition(numberOfElements()); }
    void removeAll() { m_store.clear(); }
    // Gives back what growth reserved beyond the elements, for lists built once and kept
    // (a track just read).
    void compact() {
        if constexpr (requires(Store & store) { store.compact(); }) m_store.compact();
    }
    // Room for that many elements at once, for a list whose size is known before it is
    // filled (a track about to be read), so it never grows by copying.
    void reserve(std::size_t count) {
        if constexpr (requires(Store & store) { store.reserve(count); }) m_store.reserve(count);
    }
    // Byte sequences: becomes the count elements at from, which lie in block, sharing them
    // instead of copying; any later change or non-const access copies them first.
    void share(kestrune::detail::SharedPodBlock<T>& block, const T* from, std::size_t count) {
        m_store.share(block, from, static_cast<std::uint32_t>(count));
    }
    bool isShared() const { return m_store.isShared(); }
    // Takes an own copy of shared elements, so that their block can go.
    void unshare() { m_store.unshare(); }
    std::size_t capacity() const {
        if constexpr (requires(const Store& store) { store.capacity(); })
            return m_store.capacity();
        else
            return numberOfElements();
    }

    // Range-for over the elements, for code that only walks them.
    template <class Store, class Ref>
    class Iterator {
      public:
        Iterator(Store* store, std::uint32_t i) : m_store(store), m_i(i) {}
        Ref operator*() const { return (*m_store)[m_i]; }
        Iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_i != other.m_i; }

      private:
        Store* m_store;
        std::uint32_t m_i;
    };
    using Store = kestrune::detail::SequenceStore<T>;
    Iterator<Store, T&> begin() { return {&m_store, 0}; }
    Iterator<Store, T&> end() { return {&m_store, m_store.size()}; }
    Iterator<const Store, const T&> begin() const { return {&m_store, 0}; }
    Iterator<const Store, const T&> end() const { return {&m_store, m_store.size()}; }

  private:
    std::uint32_t index(std::size_t position) const {
        if (position < 1 || position > numberOfElements()) throwPosition(position);
        return static_cast<std::uint32_t>(position - 1);
    }
    void checkCursor(const Cursor& cursor) const {
        if (cursor.m_sequence != this || !cursor.isValid())
            throw ICursorInvalid("The cursor is not valid for this sequence.");
    }
    [[noreturn]] void throwPosition(std::size_t position) const {
        throw IPositionInvalid("Position " + std::to_string(position) +
                               " is not in a sequence of " + std::to_string(numberOfElements()) +
                               " elements.");
    }

    Store m_store;
};

// The linked form offers the same operations; our store is contiguous for both.
template <class T>
class ILinkedSequence : public ISequence<T> {
  public:
    using ISequence<T>::ISequence;
};

// for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
#define forICursor(cursor) for ((cursor).setToFirst(); (cursor).isValid(); (cursor).setToNext())
