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
    explicit MidiEventWriter(std::vector<unsigned char>& out,
                             const WaveImageTable* images = nullptr);

    // Writes one event, its time taken as the delta.
    void write(const CEvent& event);
    // Writes a track's events in order; absolute times become deltas on the way.
    void writeAll(const ISequence<CEvent>& events, bool absolute);
    std::size_t bytesWritten() const { return m_out.size() - m_start; }
    // Ticks from the first event written to the last: the sum of their deltas.
    std::uint64_t ticksWritten() const { return m_ticks; }

  private:
    void writeChannel(const CEvent& event);
    void writeMeta(const CEvent& event);
    void writeSysEx(const CEvent& event);
    void writeDelta();
    void writeVarLen(std::uint32_t value);
    void writeBytes(const CEvent& event, std::size_t from);

    std::vector<unsigned char>& m_out;
    std::size_t m_start;
    const WaveImageTable* m_images;
    RunningStatus m_status;
    std::uint64_t m_delta = 0;  // the delta of the event being written, and of dropped ones
    std::uint64_t m_ticks = 0;
};
