#pragma once
// A single-producer, single-consumer ring of plain values. The producer may write several
// values and publish them at once, so the consumer sees them together or not at all.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

template <class T, std::size_t Capacity>
class SpscRing {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity is a power of two");

  public:
    // Producer side: stage a value; false when the ring is full.
    bool stage(const T& value) {
        if (m_staged - m_read.load(std::memory_order_acquire) >= Capacity) return false;
        m_slots[m_staged & (Capacity - 1)] = value;
        ++m_staged;
        return true;
    }
    // Producer side: what was staged becomes visible to the consumer.
    void publish() { m_published.store(m_staged, std::memory_order_release); }
    bool push(const T& value) {
        if (!stage(value)) return false;
        publish();
        return true;
    }
    std::size_t freeSlots() const {
        return Capacity - (m_staged - m_read.load(std::memory_order_acquire));
    }

    // Consumer side: the values published up to now, in order.
    template <class Visit>
    std::size_t drain(Visit&& visit) {
        std::uint64_t end = m_published.load(std::memory_order_acquire);
        std::uint64_t index = m_read.load(std::memory_order_relaxed);
        std::size_t count = 0;
        for (; index != end; ++index, ++count) visit(m_slots[index & (Capacity - 1)]);
        m_read.store(index, std::memory_order_release);
        return count;
    }
    bool pop(T& value) {
        std::uint64_t index = m_read.load(std::memory_order_relaxed);
        if (index == m_published.load(std::memory_order_acquire)) return false;
        value = m_slots[index & (Capacity - 1)];
        m_read.store(index + 1, std::memory_order_release);
        return true;
    }

  private:
    std::array<T, Capacity> m_slots{};
    std::uint64_t m_staged = 0;                 // producer only
    std::atomic<std::uint64_t> m_published{0};  // written by the producer, read by the consumer
    std::atomic<std::uint64_t> m_read{0};       // written by the consumer, read by the producer
};
