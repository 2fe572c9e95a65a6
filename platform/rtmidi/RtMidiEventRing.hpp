#pragma once
// A single-producer, single-consumer ring of MIDI messages of any length between a
// real-time thread (JACK's process callback) and an ordinary one. The memory is taken at
// construction; write, peek and take never allocate, lock or wait.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

struct RtMidiRingRecord {
    std::int64_t dueNs = 0;    // steady-clock time it is meant for; 0 = at once
    std::uint32_t port = 0;    // the backend's port
    std::uint32_t length = 0;  // bytes that follow
    std::uint32_t group = 0;   // the sender's group for a withdrawal; 0 = none
    std::uint32_t serial = 0;  // a withdrawal's number, which its answer carries
};

class RtMidiEventRing {
  public:
    // Room for at least `capacity` bytes of records and their headers (a power of two).
    explicit RtMidiEventRing(std::size_t capacity) {
        while (m_capacity < capacity) m_capacity *= 2;
        m_bytes = std::make_unique<std::uint8_t[]>(m_capacity);
    }

    // Producer: stores the whole record or nothing; false when there is no room.
    bool write(const RtMidiRingRecord& record, const std::uint8_t* bytes) {
        const std::uint64_t write = m_write.load(std::memory_order_relaxed);
        const std::uint64_t used = write - m_read.load(std::memory_order_acquire);
        if (m_capacity - used < sizeof record + record.length) return false;
        copyIn(write, &record, sizeof record);
        copyIn(write + sizeof record, bytes, record.length);
        m_write.store(write + sizeof record + record.length, std::memory_order_release);
        return true;
    }

    // Consumer: the header of the oldest record, left in the ring; false when empty.
    bool peek(RtMidiRingRecord& record) const {
        const std::uint64_t read = m_read.load(std::memory_order_relaxed);
        if (m_write.load(std::memory_order_acquire) == read) return false;
        copyOut(read, &record, sizeof record);
        return true;
    }
    // Consumer: copies the oldest record's bytes (its header's length) and removes it.
    void take(std::uint8_t* bytes) {
        RtMidiRingRecord record;
        if (!peek(record)) return;
        const std::uint64_t read = m_read.load(std::memory_order_relaxed);
        copyOut(read + sizeof record, bytes, record.length);
        m_read.store(read + sizeof record + record.length, std::memory_order_release);
    }
    // Consumer: removes the oldest record unread.
    void skip() {
        RtMidiRingRecord record;
        if (peek(record))
            m_read.store(m_read.load(std::memory_order_relaxed) + sizeof record + record.length,
                         std::memory_order_release);
    }

    std::size_t capacity() const { return m_capacity; }

  private:
    void copyIn(std::uint64_t at, const void* from, std::size_t length) {
        if (length == 0) return;
        const std::size_t start = static_cast<std::size_t>(at & (m_capacity - 1));
        const std::size_t first = std::min(length, m_capacity - start);
        std::memcpy(m_bytes.get() + start, from, first);
        std::memcpy(m_bytes.get(), static_cast<const std::uint8_t*>(from) + first, length - first);
    }
    void copyOut(std::uint64_t at, void* to, std::size_t length) const {
        if (length == 0) return;
        const std::size_t start = static_cast<std::size_t>(at & (m_capacity - 1));
        const std::size_t first = std::min(length, m_capacity - start);
        std::memcpy(to, m_bytes.get() + start, first);
        std::memcpy(static_cast<std::uint8_t*>(to) + first, m_bytes.get(), length - first);
    }

    std::size_t m_capacity = 64;
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::atomic<std::uint64_t> m_write{0};  // written by the producer, read by the consumer
    std::atomic<std::uint64_t> m_read{0};   // written by the consumer, read by the producer
};
