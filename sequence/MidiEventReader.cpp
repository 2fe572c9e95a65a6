/*
 * Turns the bytes of a track chunk into events, or only counts them, one delta and one message at
 * a time. What the inline fast path refuses goes to readAny, which adds up the deltas, hands the
 * first byte to decode and loops while decode yields nothing to keep. The decoders share
 * m_position and the running status, and call fetch for more bytes, so no pointer into the chunk
 * may be held across a fetch. Oddities that can be read past go to note; damage ends the reading.
 */
#include "sequence/MidiEventReader.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/VarLen.hpp"
#include "sequence/WaveImageTable.hpp"

namespace {
// Four groups of 7 bits hold at most 0x0FFFFFFF, so a value always fits its 32 bits.
constexpr int kMaxVarLenBytes = 4;
// Events a track reserves first: 3 MB.
constexpr std::size_t kFirstReserve = std::size_t{1} << 17;

// Passes over a variable-length number; false when it is cut off or too long.
bool skipVarLen(const unsigned char* data, std::size_t size, std::size_t& position,
                std::uint32_t& value) {
    value = 0;
    for (int count = 0; count < kMaxVarLenBytes && position < size; ++count) {
        const unsigned char byte = data[position++];
        value = (value << 7) | (byte & 0x7Fu);
        if (!(byte & 0x80u)) return true;
    }
    return false;
}

}  // namespace

// A chunk of 1000 bytes reserves 500 events; one above 256 KB stops at 131072. Without data to
// count, a failed reservation leaves the capacity as it was and the caller must cope. If the
// counted reservation fails too, its exception goes on to the caller.
void MidiEventReader::reserveFor(ISequence<CEvent>& events, const unsigned char* data,
                                 std::size_t size) {
    try {
        events.reserve(std::min(size / 2, kFirstReserve));
    } catch (const std::bad_alloc&) {
        if (data) events.reserve(countEvents(data, size));
    }
}

void MidiEventReader::growFor(ISequence<CEvent>& events, const unsigned char* data,
                              std::size_t size) {
    if (events.capacity() >= size / 2) return;
    try {
        events.reserve(size / 2);
    } catch (const std::bad_alloc&) {
        if (data) events.reserve(countEvents(data, size));
    }
}

// The same framing rules as read() and decode(), without building any event.
std::size_t MidiEventReader::countEvents(const unsigned char* data, std::size_t size) {
    std::size_t position = 0, count = 0;
    // Status 0 means that no channel status is in force; resync means that position stands on a
    // status byte with no delta before it.
    std::uint8_t status = 0;
    bool resync = false;
    std::uint32_t value = 0;
    while (position < size) {
        // Most events: a one-byte delta and a whole channel message.
        if (!resync && size - position >= 4 && !(data[position] & 0x80u)) {
            const unsigned char* at = data + position + 1;
            const bool running = !(at[0] & 0x80u);
            const std::uint8_t next = running ? status : at[0];
            if (next != 0 && next < 0xF0) {
                const unsigned char* bytes = running ? at : at + 1;
                const int need = dataByteCount(next);
                if (!((bytes[0] | (need == 2 ? bytes[1] : 0)) & 0x80u)) {
                    status = next;
                    position = static_cast<std::size_t>(bytes - data) + need;
                    ++count;
                    continue;
                }
            }
        }
        if (!resync && !skipVarLen(data, size, position, value)) break;
        resync = false;
        if (position >= size) break;
        const std::uint8_t first = data[position++];
        int need = 0;
        if (first & 0x80u) {
            if (first == 0xFF || first == 0xF0 || first == 0xF7) {
                if (first == 0xFF) {
                    if (position >= size) break;
                    if (data[position++] == kMetaEndOfTrack) break;  // the readers stop there
                }
                // The length is compared with the bytes left, so position can't be moved past the
                // end. The status stays set, since read() also goes on with it after these events.
                if (!skipVarLen(data, size, position, value) || value > size - position) break;
                position += value;
                ++count;
                continue;
            }
            need = dataByteCount(first);
            if (need == 0) {
                status = 0;
                continue;
            }
            status = first;
        } else {
            if (status == 0) continue;
            need = dataByteCount(status) - 1;
        }
        for (; need > 0 && position < size && !(data[position] & 0x80u); --need) ++position;
        // A status byte stopped the loop early: the next turn must take it as the start of a
        // message, not as a delta.
        if (need > 0 && position < size) resync = true;
        if (need == 0) ++count;
    }
    return count;
}

// A null pointer gets size 0, so the first read reports the end.
MidiEventReader::MidiEventReader(const unsigned char* data, std::size_t size,
                                 WaveImageTable* images)
    : m_data(data), m_size(data ? size : 0), m_images(images) {}

MidiEventReader::MidiEventReader(ChunkBytes& chunk, ChunkFill* fill)
    : m_data(chunk.data()),
      m_size(chunk.data() ? chunk.size() : 0),
      m_images(nullptr),
      m_block(chunk.block()),
      m_chunk(&chunk),
      m_fill(fill) {}

// Asks only for the shortfall and works it out again on each turn, since m_size changes as the
// chunk is read on.
bool MidiEventReader::fetch(std::size_t count) {
    while (m_size - m_position < count && m_fill && m_fill->more(count - (m_size - m_position))) {
        // A stream that cannot tell its length grows the block, which may move.
        m_data = m_chunk->data();
        m_block = m_chunk->block();
        m_size = m_chunk->size();
    }
    return m_size - m_position >= count;
}

MidiEventReader::Result MidiEventReader::readAny(CEvent& event) {
    const std::size_t start = m_position;
    for (;;) {
        event.clear();
        // Running out here, between events, is a plain end; running out once an event has begun is
        // damage.
        if (m_position >= m_size && !fetch(1)) return Result::end;
        std::uint32_t delta = 0;
        std::uint8_t first = 0;
        // After a message cut off by a status byte, that byte starts the next event at once.
        if (m_resync)
            m_resync = false;
        else if (!(m_data[m_position] & 0x80u))  // most deltas take one byte
            delta = m_data[m_position++];
        else if (!readVarLen(delta))
            return Result::damaged;
        // m_time takes each delta once, as read, while m_carry also holds those of dropped
        // messages and of carryDelta. With 10 carried and a delta of 5, the event's time is 15 but
        // absoluteTime() moves on by 5.
        m_time += delta;
        if (!readByte(first)) {
            damage(IString::format("the event at byte %zu is cut off after its time", start));
            return Result::damaged;
        }
        const Decoded decoded = decode(first, event);
        if (decoded == Decoded::damaged) return Result::damaged;
        m_carry += delta;
        if (decoded == Decoded::empty) continue;
        // A time no variable-length quantity can hold would be cut to its low bits later.
        event.setTime(static_cast<int>(std::min<std::uint64_t>(m_carry, kMaxEventTime)));
        m_carry = 0;
        m_lastSize = m_position - start;
        return Result::event;
    }
}

MidiEventReader::Decoded MidiEventReader::decode(std::uint8_t first, CEvent& event) {
    if (first & 0x80u) {
        if (dataByteCount(first) > 0) {
            m_status.status = first;
            m_status.used = false;
            m_statusCancelled = false;
            return decodeChannel(first, event);
        }
        // Meta and System Exclusive events cancel running status, but other programs keep
        // it across them: their data bytes then go on with the status in force. System
        // bytes end it.
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            m_statusCancelled = true;
            return first == 0xFF ? decodeMeta(event) : decodeSysEx(first, event);
        }
        m_status.status = 0;
        return Decoded::empty;
    }
    // A data byte with no status to belong to is dropped alone; the byte after it is then read as
    // a delta.
    if (m_status.status == 0) return Decoded::empty;
    if (m_statusCancelled)
        note(
            IString::format("running status went on across a meta or System Exclusive event "
                            "at byte %zu",
                            m_position - 1));
    // Cleared once noted, so that the fast path can take the running status messages that follow.
    m_statusCancelled = false;
    m_status.used = true;
    return decodeChannel(first, event);
}

MidiEventReader::Decoded MidiEventReader::decodeChannel(std::uint8_t first, CEvent& event) {
    const std::uint8_t status = m_status.status;
    const int count = dataByteCount(status);
    unsigned char bytes[3] = {status, 0, 0};
    int have = 0;
    // Under running status, first is already data byte 1: with 0x90 in force and 0x3C read, have
    // becomes 1 and the loop reads just one more.
    if (m_status.used) bytes[++have] = first;
    for (; have < count; ++have) {
        if (m_position >= m_size && !fetch(1)) return cutOff();
        const std::uint8_t data = m_data[m_position++];
        if (data & 0x80u) return cutByStatus(data);
        bytes[have + 1] = data;
    }
    event.setKind(kKindChannel);
    event.bytes().addAsLast(bytes,
                            count == 1 ? 2u : 3u);  // a channel message has 1 or 2 data bytes
    return Decoded::event;
}

MidiEventReader::Decoded MidiEventReader::cutOff() {
    return damage(IString::format("a channel message at byte %zu is cut off", m_position));
}

MidiEventReader::Decoded MidiEventReader::cutByStatus(std::uint8_t status) {
    // Another message begins inside this one: drop the part read, go on from there.
    note(
        IString::format("a channel message is cut off by the status byte 0x%02X at byte %zu; "
                        "reading went on from it",
                        status, m_position - 1));
    // m_position has passed the status byte, so it steps back onto it, and m_resync keeps readAny
    // from taking it as a delta. From the hex bytes 10 90 3C 80 3C 00 the half message is dropped
    // and 80 3C 00 comes out with time 16, the delta of the lost one.
    --m_position;
    m_resync = true;
    return Decoded::empty;
}

MidiEventReader::Decoded MidiEventReader::decodeMeta(CEvent& event) {
    std::uint8_t type = 0;
    std::uint32_t length = 0;
    if (!readByte(type)) return damage("a meta event is cut off before its type");
    if (!readVarLen(length)) return Decoded::damaged;
    if (!checkLength(length, "meta event")) return Decoded::damaged;
    event.setKind(kKindMeta);
    CEvent::Bytes& bytes = event.bytes();
    bytes.addAsLast(type);
    // The event holds type, length and data. The length written is the full one, even when an
    // image is taken out below and fewer bytes are kept.
    appendVarLen(bytes, length);
    // Taken only after checkLength, whose fetch may move the block.
    const unsigned char* data = m_data + m_position;
    m_position += length;
    std::size_t keep = length;
    const bool carrier = type == kMetaSequencerSpecific && length >= kWaveCarrierHeadLength &&
                         std::memcmp(data, kWaveCarrierTag, 4) == 0;
    if (carrier && m_images) {
        // The event keeps its tag and slot; the image waits in the table for the audio track.
        keep = kWaveCarrierHeadLength;
        const int slot = data[4];
        if (!m_images->put(slot, WaveImageTable::Image(data + keep, data + length)))
            note(IString::format("a wave carrier names slot %d; its wave is left out", slot));
    }
    bytes.addAsLast(data, keep);
    return Decoded::event;
}

MidiEventReader::Decoded MidiEventReader::decodeSysEx(std::uint8_t status, CEvent& event) {
    std::uint32_t length = 0;
    if (!readVarLen(length)) return Decoded::damaged;
    if (!checkLength(length, "System Exclusive event")) return Decoded::damaged;
    CEvent::Bytes& bytes = event.bytes();
    if (status == 0xF0 && m_block) {
        // The length field is read: its last byte takes the status, so status and data lie
        // together in the chunk (a short event copies them inside itself).
        unsigned char* at = m_block->data() + (m_position - 1);
        *at = status;
        bytes.share(*m_block, at, std::size_t{length} + 1);
        event.setKind(kKindSysExF0);
        m_position += length;
        // Short events were copied and don't count. parseTrackChunk weighs this sum against the
        // chunk's size to decide whether its System Exclusive events give up sharing.
        if (bytes.isShared()) m_shared += std::size_t{length} + 1;
        return Decoded::event;
    }
    bytes.addAsLast(status);
    if (status == 0xF7) {
        // An F7 event stays in its track and is written back as read: it keeps its length.
        event.setKind(kKindSysExF7);
        appendVarLen(bytes, length);
    } else {
        event.setKind(kKindSysExF0);
    }
    bytes.addAsLast(m_data + m_position, length);
    m_position += length;
    return Decoded::event;
}

bool MidiEventReader::readByte(std::uint8_t& byte) {
    if (m_position >= m_size && !fetch(1)) return false;
    byte = m_data[m_position++];
    return true;
}

// Takes seven bits a byte, highest first, until a byte below 0x80: 81 48 in hex gives 1 x 128 + 72
// = 200. Both failures have gone through damage() already, so callers just return damaged.
bool MidiEventReader::readVarLen(std::uint32_t& value) {
    const std::size_t start = m_position;
    value = 0;
    for (int count = 0; count < kMaxVarLenBytes; ++count) {
        std::uint8_t byte = 0;
        if (!readByte(byte)) {
            damage(IString::format("a variable-length number at byte %zu is cut off", start));
            return false;
        }
        value = (value << 7) | (byte & 0x7Fu);
        if (!(byte & 0x80u)) return true;
    }
    damage(IString::format("a variable-length number at byte %zu has more than four bytes", start));
    return false;
}

bool MidiEventReader::checkLength(std::uint32_t length, const char* what) {
    if (length <= bytesLeft() || fetch(length)) return true;
    // The text is built before damage() moves m_position to the end, so it still shows where the
    // event stood and how many bytes were left.
    damage(IString::format("a %s at byte %zu claims %u bytes, but only %zu are left in the chunk",
                           what, m_position, length, bytesLeft()));
    return false;
}

void MidiEventReader::note(const IString& text) {
    if (m_problem.isEmpty()) m_problem = text;
}

MidiEventReader::Decoded MidiEventReader::damage(const IString& text) {
    // Damage replaces an earlier note. With m_position at the end and no fill left, bytesLeft() is
    // 0 and the next read() returns end, not damaged again.
    m_problem = text;
    m_position = m_size;
    m_fill = nullptr;
    return Decoded::damaged;
}
