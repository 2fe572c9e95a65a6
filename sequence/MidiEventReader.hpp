#pragma once
// Reads the events of one chunk's data, held in memory. Every length is checked against
// the bytes left in the chunk, a variable-length quantity has at most four bytes, and
// running status and the byte count belong to this reader alone, so a new chunk starts
// without a status. Empty events (system bytes, data bytes without a status) are dropped
// and their delta goes to the next event. Running status kept across a meta or System
// Exclusive event, and a message cut off by a status byte, are read on and noted in
// problem().

#include <cstddef>
#include <cstdint>

#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/ChunkStream.hpp"
#include "sequence/RunningStatus.hpp"

class WaveImageTable;

class MidiEventReader {
  public:
    enum class Result { event, end, damaged };

    // images: where wave carriers leave their images; null keeps them in the event.
    MidiEventReader(const unsigned char* data, std::size_t size, WaveImageTable* images = nullptr);
    // Reads chunk, whose block System Exclusive events longer than an event holds inside
    // share instead of copying their bytes. To that end the reader writes each one's status
    // over the last byte of its length field, which it has read.
    // With fill, the chunk is read on as events need its bytes: whatever the bytes, the
    // reader reads what it would read from the whole chunk.
    explicit MidiEventReader(ChunkBytes& chunk, ChunkFill* fill = nullptr);

    // Reads the next event into event (cleared first). end: no bytes left; damaged: the
    // rest of the chunk cannot be read (problem() says why) and reading stops.
    // problem() also holds the first thing read past without damage.
    Result read(CEvent& event) {
        return readChannelMessage(event) ? Result::event : readAny(event);
    }
    // At least as many events as read() returns from that data before End of Track
    // (exactly as many when nothing is dropped), counted without building them, so a
    // track is sized once.
    static std::size_t countEvents(const unsigned char* data, std::size_t size);
    // Gives events room for the events of data in two steps. First as many as a block the
    // heap hands out again holds (most chunks need no more; a block so large that it is mapped
    // afresh costs a page fault for each page written). Then, by growFor once that is full,
    // all that data can hold (two bytes each at least): the pages never written cost no
    // memory, and compact() gives the rest back in place once they are read. Where that much
    // cannot be had, the events are counted, where data is at hand (not null).
    static void reserveFor(ISequence<CEvent>& events, const unsigned char* data, std::size_t size);
    static void growFor(ISequence<CEvent>& events, const unsigned char* data, std::size_t size);

    // A removed event's delta is added to the next event read.
    void carryDelta(std::uint32_t delta) { m_carry += delta; }

    // The bytes the last event took in the chunk, dropped empty events before it included.
    std::size_t lastEventSize() const { return m_lastSize; }
    // Ticks from the chunk's start to the last event read.
    std::uint64_t absoluteTime() const { return m_time; }
    std::size_t position() const { return m_position; }
    std::size_t bytesLeft() const { return m_size - m_position; }
    const IString& problem() const { return m_problem; }
    // The bytes of the events that share the chunk's block.
    std::size_t sharedBytes() const { return m_shared; }

  private:
    enum class Decoded { event, empty, damaged };

    // Most events: a one-byte delta and a whole channel message, with no carried delta to
    // clamp; false leaves everything as it was for readAny.
    bool readChannelMessage(CEvent& event);
    Result readAny(CEvent& event);

    Decoded decode(std::uint8_t first, CEvent& event);
    Decoded decodeChannel(std::uint8_t first, CEvent& event);
    // Cold paths of decodeChannel, kept out of its loop.
    [[gnu::noinline]] Decoded cutOff();
    [[gnu::noinline]] Decoded cutByStatus(std::uint8_t status);
    Decoded decodeMeta(CEvent& event);
    Decoded decodeSysEx(std::uint8_t status, CEvent& event);
    // True when count bytes from m_position are read, after reading on where there is a fill.
    bool fetch(std::size_t count);
    bool readByte(std::uint8_t& byte);
    bool readVarLen(std::uint32_t& value);
    bool checkLength(std::uint32_t length, const char* what);
    void note(const IString& text);
    Decoded damage(const IString& text);

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    WaveImageTable* m_images;
    ChunkBytes::Block* m_block = nullptr;  // m_data's block, when events may share it
    ChunkBytes* m_chunk = nullptr;
    ChunkFill* m_fill = nullptr;  // null once damage is found: reading stops
    std::size_t m_shared = 0;
    RunningStatus m_status;
    bool m_statusCancelled = false;  // a meta or System Exclusive event came after the status
    bool m_resync = false;           // the byte at m_position is a status that cut a message
    std::uint64_t m_carry = 0;
    std::uint64_t m_time = 0;
    std::size_t m_lastSize = 0;
    IString m_problem;
};

inline bool MidiEventReader::readChannelMessage(CEvent& event) {
    // Four bytes hold the delta and the longest channel message.
    if (m_resync || m_size - m_position < 4 || m_carry != 0) return false;
    const unsigned char* at = m_data + m_position;
    const std::uint8_t delta = at[0];
    const std::uint8_t first = at[1];
    if (delta & 0x80u) return false;
    const bool running = !(first & 0x80u);
    std::uint8_t status = first;
    if (running) {
        if (m_status.status == 0 || m_statusCancelled) return false;
        status = m_status.status;
    } else if (first >= 0xF0) {
        return false;
    }
    const unsigned char* data = running ? at + 1 : at + 2;
    const auto count = static_cast<std::size_t>(dataByteCount(status));
    if ((data[0] | (count == 2 ? data[1] : 0)) & 0x80u) return false;
    event.setChannelMessage(delta, status, data, count);
    m_status.status = status;
    m_status.used = running;
    m_statusCancelled = false;
    const std::size_t taken = static_cast<std::size_t>(data - at) + count;
    m_position += taken;
    m_time += delta;
    m_lastSize = taken;
    return true;
}
