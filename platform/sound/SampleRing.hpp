#pragma once
// A single-producer, single-consumer ring of float samples for a real-time thread (JACK's
// process callback) and an ordinary one. The memory is taken at construction; write and
// read never allocate, lock or wait.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class SampleRing {
  public:
    // Room for at least capacity samples (rounded up to a power of two).
    explicit SampleRing(std::size_t capacity) {
        while (m_capacity < capacity) m_capacity *= 2;
        m_samples = std::make_unique<float[]>(m_capacity);
    }

    // Producer: stores all of count or nothing; false when there is no room.
    bool write(const float* samples, std::size_t count) {
        std::uint64_t write = m_write.load(std::memory_order_relaxed);
        if (m_capacity - (write - m_read.load(std::memory_order_acquire)) < count) return false;
        for (std::size_t i = 0; i < count; ++i)
            m_samples[(write + i) & (m_capacity - 1)] = samples[i];
        m_write.store(write + count, std::memory_order_release);
        return true;
    }

    // Consumer: how many samples are there to read.
    std::size_t available() const {
        return static_cast<std::size_t>(m_write.load(std::memory_order_acquire) -
                                        m_read.load(std::memory_order_relaxed));
    }
    // Consumer: takes at most count samples; returns how many.
    std::size_t read(float* samples, std::size_t count) {
        std::uint64_t read = m_read.load(std::memory_order_relaxed);
        std::size_t taken = std::min(count, available());
        for (std::size_t i = 0; i < taken; ++i)
            samples[i] = m_samples[(read + i) & (m_capacity - 1)];
        m_read.store(read + taken, std::memory_order_release);
        return taken;
    }
    // Consumer: forgets what is there.
    void clear() {
        m_read.store(m_write.load(std::memory_order_acquire), std::memory_order_release);
    }

    std::size_t capacity() const { return m_capacity; }

  private:
    std::size_t m_capacity = 1;
    std::unique_ptr<float[]> m_samples;
    std::atomic<std::uint64_t> m_write{0};  // written by the producer, read by the consumer
    std::atomic<std::uint64_t> m_read{0};   // written by the consumer, read by the producer
};
