#pragma once
// The playback queue: a lock-free ring with one producer (the merge thread appends) and
// one consumer (the timer thread takes from the front). Each time is a delta in ticks to
// the message before it. Fixed storage, so neither side ever allocates.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sequence/MidiMessageStruct.hpp"

class PlaybackQueue {
  public:
    // Room for a full refill (512) with plenty to spare; a power of two.
    static constexpr std::size_t capacity = 1024;

    // Producer (merge thread): false when the ring is full, nothing is written then.
    bool push(const MidiMessageStruct& message) {
        const std::uint64_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) >= capacity) return false;
        m_slots[tail & (capacity - 1)] = message;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer (timer thread): the first message without taking it.
    bool front(MidiMessageStruct& message) const {
        const std::uint64_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) return false;
        message = m_slots[head & (capacity - 1)];
        return true;
    }
    // Consumer: takes the first message; false when empty.
    bool pop(MidiMessageStruct& message) {
        if (!front(message)) return false;
        m_head.store(m_head.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        return true;
    }

    // Any thread; exact on the producer and the consumer side for what that side did.
    std::size_t size() const {
        const std::uint64_t tail = m_tail.load(std::memory_order_acquire);
        const std::uint64_t head = m_head.load(std::memory_order_acquire);
        return static_cast<std::size_t>(tail - head);
    }
    bool empty() const { return size() == 0; }

    // Only while both the merge and the timer thread are parked (stop, rewind, locate).
    void clear() {
        m_head.store(m_tail.load(std::memory_order_acquire), std::memory_order_release);
    }

  private:
    std::array<MidiMessageStruct, capacity> m_slots{};
    std::atomic<std::uint64_t> m_head{0};  // written by the consumer (timer thread) only
    std::atomic<std::uint64_t> m_tail{0};  // written by the producer (merge thread) only
};
