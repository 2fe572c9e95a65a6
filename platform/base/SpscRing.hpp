#pragma once
// A single-producer, single-consumer ring of plain values between two threads, one of which
// may be real-time (an audio callback, the engine's timer). The memory is taken at
// construction; nothing after that allocates, locks or waits. The producer may stage several
// values and publish them at once, so the consumer sees them together or not at all.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

template <class T>
class SpscRing {
  public:
    // Room for at least capacity values (rounded up to a power of two).
    explicit SpscRing(std::size_t capacity) {
        std::size_t slots = 1;
        while (slots < capacity) slots *= 2;
        m_mask = slots - 1;
        m_slots = std::make_unique<T[]>(slots);
    }
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    // Producer: stage a value, unseen until publish; false when the ring is full.
    bool stage(const T& value) {
        if (freeSlots() == 0) return false;
        m_slots[m_staged & m_mask] = value;
        ++m_staged;
        return true;
    }
    // Producer: what was staged becomes visible to the consumer.
    void publish() { m_published.store(m_staged, std::memory_order_release); }
    bool push(const T& value) {
        if (!stage(value)) return false;
        publish();
        return true;
    }
    // Producer: all count values, published together, or none (false) when there is no room.
    bool write(const T* values, std::size_t count) {
        if (freeSlots() < count) return false;
        for (std::size_t i = 0; i < count; ++i) m_slots[(m_staged + i) & m_mask] = values[i];
        m_staged += count;
        publish();
        return true;
    }
    std::size_t freeSlots() const {
        return m_mask + 1 -
               static_cast<std::size_t>(m_staged - m_read.load(std::memory_order_acquire));
    }

    // Consumer: the first published value without taking it; false when there is none.
    bool front(T& value) const {
        const std::uint64_t index = m_read.load(std::memory_order_relaxed);
        if (index == m_published.load(std::memory_order_acquire)) return false;
        value = m_slots[index & m_mask];
        return true;
    }
    // Consumer: the published value `index` places behind the first (0: the first); false
    // when there are not that many.
    bool peek(std::size_t index, T& value) const {
        const std::uint64_t read = m_read.load(std::memory_order_relaxed);
        if (m_published.load(std::memory_order_acquire) - read <= index) return false;
        value = m_slots[(read + index) & m_mask];
        return true;
    }
    bool pop(T& value) {
        if (!front(value)) return false;
        m_read.store(m_read.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        return true;
    }
    // Consumer: takes at most count values; returns how many.
    std::size_t read(T* values, std::size_t count) {
        const std::uint64_t index = m_read.load(std::memory_order_relaxed);
        const std::size_t taken = std::min(count, size());
        for (std::size_t i = 0; i < taken; ++i) values[i] = m_slots[(index + i) & m_mask];
        m_read.store(index + taken, std::memory_order_release);
        return taken;
    }
    // Consumer: hands every value published up to now to visit, in order.
    template <class Visit>
    std::size_t drain(Visit&& visit) {
        const std::uint64_t end = m_published.load(std::memory_order_acquire);
        std::uint64_t index = m_read.load(std::memory_order_relaxed);
        std::size_t count = 0;
        for (; index != end; ++index, ++count) visit(m_slots[index & m_mask]);
        m_read.store(index, std::memory_order_release);
        return count;
    }
    // Consumer: forgets what is published.
    void clear() {
        m_read.store(m_published.load(std::memory_order_acquire), std::memory_order_release);
    }

    // Any thread: published and not yet taken; exact on either side for what that side did.
    std::size_t size() const {
        // The read index first: it never passes a published index loaded after it.
        const std::uint64_t read = m_read.load(std::memory_order_acquire);
        return static_cast<std::size_t>(m_published.load(std::memory_order_acquire) - read);
    }
    bool empty() const { return size() == 0; }

  private:
    std::unique_ptr<T[]> m_slots;
    std::size_t m_mask = 0;
    std::uint64_t m_staged = 0;                 // producer only
    std::atomic<std::uint64_t> m_published{0};  // written by the producer, read by the consumer
    std::atomic<std::uint64_t> m_read{0};       // written by the consumer, read by the producer
};
