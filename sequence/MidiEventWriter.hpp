#pragma once
// Codes events into a chunk's data. Running status and the byte count belong to this
// writer alone. What it writes is always a valid event: a meta or System Exclusive length
// is the number of bytes written after it, a channel message has its data-byte count, and
// empty events are never written (their delta goes to the next event). An F0 System
// Exclusive event holds its message without a length (as read, as sent); an F7 event
// holds its length, as read.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sequence/CEvent.hpp"
#include "sequence/RunningStatus.hpp"

class WaveImageTable;

class MidiEventWriter {
  public:
    // images: where wave carriers find the images they carry; null writes carriers as held.
    // expected: the bytes the events will likely take, so the store grows once. store:
    // room to code into, from an earlier take(), so that the chunks of a file share it.
    explicit MidiEventWriter(const WaveImageTable* images = nullptr, std::size_t expected = 0,
                             std::vector<unsigned char> store = {});

    // Writes one event, its time taken as the delta.
    void write(const CEvent& event);
    // Writes a track's events in order; absolute times become deltas on the way.
    void writeAll(const ISequence<CEvent>& events, bool absolute);
    std::size_t bytesWritten() const { return m_end; }
    // Ticks from the first event written to the last: the sum of their deltas.
    std::uint64_t ticksWritten() const { return m_ticks; }
    // The bytes written; the writer starts again empty, its running status kept.
    std::vector<unsigned char> take();

  private:
    // Writes the event time ticks after the last one.
    void writeAfter(int time, const CEvent& event);
    // Each codes the event after delta; false when it is not written.
    bool writeChannel(const CEvent& event, std::uint64_t delta);
    bool writeMeta(const CEvent& event, std::uint64_t delta);
    bool writeSysEx(const CEvent& event, std::uint64_t delta);
    void writeBytes(const CEvent& event, std::size_t from);
    void writeRaw(const unsigned char* bytes, std::size_t count);
    // Room for count bytes at the end of those written; they count once m_end is moved past them.
    unsigned char* room(std::size_t count) {
        if (m_store.size() - m_end < count) grow(count);
        return m_store.data() + m_end;
    }
    void grow(std::size_t count);
    void used(const unsigned char* end) { m_end = static_cast<std::size_t>(end - m_store.data()); }

    // Coded through a pointer, not byte by byte onto the vector: most events are a few
    // bytes, and a vector's checks on each would cost more than the coding. The store is
    // longer than what is written; take() cuts it.
    std::vector<unsigned char> m_store;
    std::size_t m_end = 0;
    const WaveImageTable* m_images;
    RunningStatus m_status;
    std::uint64_t m_delta = 0;  // the deltas of events not written, for the next one
    std::uint64_t m_ticks = 0;
};
