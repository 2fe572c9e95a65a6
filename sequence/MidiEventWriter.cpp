#include "sequence/MidiEventWriter.hpp"

#include <algorithm>
#include <cstring>

#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/VarLen.hpp"
#include "sequence/WaveImageTable.hpp"

namespace {

// The value of the variable-length number at position (1-based) and the position after it;
// 0 when no complete number of at most four bytes stands there.
std::size_t varLenAt(const CEvent& event, std::size_t position, std::uint32_t& value) {
    value = 0;
    for (int count = 0; count < 4 && position <= event.numberOfBytes(); ++count, ++position) {
        const unsigned char byte = event.byteAt(position);
        value = (value << 7) | (byte & 0x7Fu);
        if (!(byte & 0x80u)) return position + 1;
    }
    return 0;
}

// The most bytes a variable-length number, and so a delta, takes.
constexpr std::size_t kMaxVarLenBytes = 4;

// A delta or length past the largest number is written as it, not cut to its low bits.
unsigned char* codeClamped(std::uint64_t value, unsigned char* to) {
    return codeVarLen(static_cast<unsigned>(std::min<std::uint64_t>(value, kMaxEventTime)), to);
}

}  // namespace

MidiEventWriter::MidiEventWriter(const WaveImageTable* images, std::size_t expected,
                                 std::vector<unsigned char> store)
    : m_store(std::move(store)), m_images(images) {
    m_store.resize(std::max(expected, m_store.capacity()));
}

std::vector<unsigned char> MidiEventWriter::take() {
    m_store.resize(m_end);
    m_end = 0;
    return std::move(m_store);
}

void MidiEventWriter::grow(std::size_t count) {
    m_store.resize(std::max({m_end + count, 2 * m_store.size(), std::size_t{256}}));
}

void MidiEventWriter::writeRaw(const unsigned char* bytes, std::size_t count) {
    if (count == 0) return;
    unsigned char* to = room(count);
    std::memcpy(to, bytes, count);
    used(to + count);
}

// Defined before its callers, so that the loop over a track codes its events in place.
inline void MidiEventWriter::writeAfter(int time, const CEvent& event) {
    const auto delta = static_cast<std::uint32_t>(std::max(time, 0));
    m_ticks += delta;
    const std::uint64_t pending = m_delta + delta;
    bool written = false;
    switch (event.kind()) {
        case kKindChannel:
            written = writeChannel(event, pending);
            break;
        case kKindMeta:
            written = writeMeta(event, pending);
            break;
        case kKindSysExF0:
        case kKindSysExF7:
            written = writeSysEx(event, pending);
            break;
        default:
            break;
    }
    // An event not written, empty or unusable, leaves its delta to the next one.
    m_delta = written ? 0 : pending;
}

void MidiEventWriter::write(const CEvent& event) {
    writeAfter(event.time(), event);
}

void MidiEventWriter::writeAll(const ISequence<CEvent>& events, bool absolute) {
    int previous = 0;
    for (const CEvent& event : events) {
        writeAfter(absolute ? event.time() - previous : event.time(), event);
        previous = event.time();
    }
}

bool MidiEventWriter::writeChannel(const CEvent& event, std::uint64_t delta) {
    // Status and data bytes are taken before any is coded: to the compiler each coded byte
    // could be one of the event's, and it would read them again. The writer's own state
    // is read before and written after for the same reason.
    const std::size_t size = event.numberOfBytes();
    if (size == 0) return false;
    const unsigned char* held = &event.bytes().elementAtPosition(1);
    const std::uint8_t status = held[0];
    const int count = dataByteCount(status);
    if (!(status & 0x80u) || count == 0) return false;  // no channel status: as empty
    const unsigned char first = size > 1 ? held[1] : 0;
    const unsigned char second = size > 2 ? held[2] : 0;
    const std::uint8_t running = m_status.status;
    unsigned char* const start = room(kMaxVarLenBytes + 3);
    const std::size_t at = m_end;
    m_status.status = status;
    unsigned char* to = codeClamped(delta, start);
    // Without a branch: whether the status repeats is as good as random in a song.
    *to = status;
    to += status != running ? 1 : 0;
    // Missing data bytes are written as 0 and stray high bits cleared, so the stream
    // never loses its framing.
    to[0] = first & 0x7Fu;
    to[1] = second & 0x7Fu;
    m_end = at + static_cast<std::size_t>(to + count - start);
    return true;
}

bool MidiEventWriter::writeMeta(const CEvent& event, std::uint64_t delta) {
    if (event.numberOfBytes() < 1) return false;
    m_status.status = 0;
    const std::size_t data = event.metaDataPosition();
    unsigned char* to = codeClamped(delta, room(2 * kMaxVarLenBytes + 2));
    *to++ = 0xFF;
    *to++ = event.byteAt(1);
    if (data == 0) {
        *to++ = 0;  // no readable length: the event's data cannot be trusted
        used(to);
        return true;
    }
    const std::size_t stored = event.numberOfBytes() - (data - 1);
    const int slot = waveCarrierSlot(event);
    const WaveImageTable::Image* image = (slot >= 0 && m_images && stored == kWaveCarrierHeadLength)
                                             ? m_images->image(slot)
                                             : nullptr;
    const std::size_t imageSize = image ? image->size() : 0;
    used(codeClamped(stored + imageSize, to));
    writeBytes(event, data);
    if (image) writeRaw(image->data(), image->size());
    return true;
}

bool MidiEventWriter::writeSysEx(const CEvent& event, std::uint64_t delta) {
    if (event.numberOfBytes() < 1) return false;
    m_status.status = 0;
    unsigned char* to = codeClamped(delta, room(2 * kMaxVarLenBytes + 1));
    *to++ = event.byteAt(1);
    // An F0 event holds the message itself, F0 to F7, and gets its length here. An F7
    // event holds its length as read; one that does not hold a fitting length gets one.
    if (event.kind() == kKindSysExF7) {
        std::uint32_t length = 0;
        const std::size_t after = varLenAt(event, 2, length);
        if (after != 0 && length == event.numberOfBytes() - (after - 1)) {
            used(to);
            writeBytes(event, 2);
            return true;
        }
    }
    used(codeClamped(event.numberOfBytes() - 1, to));
    writeBytes(event, 2);
    return true;
}

void MidiEventWriter::writeBytes(const CEvent& event, std::size_t from) {
    const CEvent::Bytes& bytes = event.bytes();
    if (from > bytes.numberOfElements()) return;
    // A sequence's elements lie side by side, so a long message goes in one copy.
    writeRaw(&bytes.elementAtPosition(from), bytes.numberOfElements() - from + 1);
}
