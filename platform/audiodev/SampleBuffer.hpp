#pragma once
// The memory of one sample's data. The library's registry holds one reference, every voice
// that plays it one more, so data released by the program stays readable until the last
// voice lets go of it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class SampleBuffer {
  public:
    // Zeroed memory of the given size, or nullptr when it cannot be had.
    static SampleBuffer* create(std::size_t size);

    unsigned char* bytes() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

    // Any thread. The mixer thread never drops the last reference (it hands its references
    // back through the mixer's return ring), so memory is freed on a control thread.
    void retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void release();
    int references() const { return m_references.load(std::memory_order_acquire); }

  private:
    explicit SampleBuffer(std::size_t size, std::unique_ptr<unsigned char[]> bytes);

    std::unique_ptr<unsigned char[]> m_bytes;
    std::size_t m_size;
    std::atomic<int> m_references{1};
};
