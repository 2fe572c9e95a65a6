#include "sequence/MidiEventWriter.hpp"

#include <algorithm>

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

}  // namespace

MidiEventWriter::MidiEventWriter(std::vector<unsigned char>& out, const WaveImageTable* images)
    : m_out(out), m_start(out.size()), m_images(images) {}

void MidiEventWriter::write(const CEvent& event) {
    const auto delta = static_cast<std::uint32_t>(std::max(event.time(), 0));
    m_delta += delta;
    m_ticks += delta;
    switch (event.kind()) {
        case kKindChannel:
            writeChannel(event);
            break;
        case kKindMeta:
            writeMeta(event);
            break;
        case kKindSysExF0:
        case kKindSysExF7:
            writeSysEx(event);
            break;
        default:
            break;  // empty: nothing to write, the delta stays for the next event
    }
}

void MidiEventWriter::writeChannel(const CEvent& event) {
    const std::uint8_t status = event.byteAt(1);
    const int count = dataByteCount(status);
    if (!(status & 0x80u) || count == 0) return;  // no channel status: as empty
    writeDelta();
    if (status != m_status.status) {
        m_out.push_back(status);
        m_status.status = status;
    }
    // Missing data bytes are written as 0 and stray high bits cleared, so the stream
    // never loses its framing.
    for (int i = 0; i < count; ++i) m_out.push_back(event.byteAt(2 + i) & 0x7Fu);
}

void MidiEventWriter::writeMeta(const CEvent& event) {
    if (event.numberOfBytes() < 1) return;
    writeDelta();
    m_status.status = 0;
    m_out.push_back(0xFF);
    m_out.push_back(event.byteAt(1));
    const std::size_t data = event.metaDataPosition();
    if (data == 0) {
        m_out.push_back(0);  // no readable length: the event's data cannot be trusted
        return;
    }
    const std::size_t stored = event.numberOfBytes() - (data - 1);
    const int slot = waveCarrierSlot(event);
    const WaveImageTable::Image* image = (slot >= 0 && m_images && stored == kWaveCarrierHeadLength)
                                             ? m_images->image(slot)
                                             : nullptr;
    const std::size_t imageSize = image ? image->size() : 0;
    writeVarLen(static_cast<std::uint32_t>(stored + imageSize));
    writeBytes(event, data);
    if (image) m_out.insert(m_out.end(), image->begin(), image->end());
}

void MidiEventWriter::writeSysEx(const CEvent& event) {
    if (event.numberOfBytes() < 1) return;
    writeDelta();
    m_status.status = 0;
    m_out.push_back(event.byteAt(1));
    // An F0 event holds the message itself, F0 to F7, and gets its length here. An F7
    // event holds its length as read; one that does not hold a fitting length gets one.
    if (event.kind() == kKindSysExF7) {
        std::uint32_t length = 0;
        const std::size_t after = varLenAt(event, 2, length);
        if (after != 0 && length == event.numberOfBytes() - (after - 1)) {
            writeBytes(event, 2);
            return;
        }
    }
    writeVarLen(static_cast<std::uint32_t>(event.numberOfBytes() - 1));
    writeBytes(event, 2);
}

void MidiEventWriter::writeDelta() {
    if (m_delta < 0x80u) {
        m_out.push_back(static_cast<unsigned char>(m_delta));
        m_delta = 0;
        return;
    }
    writeVarLen(static_cast<std::uint32_t>(std::min<std::uint64_t>(m_delta, kMaxEventTime)));
    m_delta = 0;
}

void MidiEventWriter::writeVarLen(std::uint32_t value) {
    if (value < 0x80u) {  // most deltas and lengths take one byte
        m_out.push_back(static_cast<unsigned char>(value));
        return;
    }
    if (value > static_cast<std::uint32_t>(kMaxEventTime)) value = kMaxEventTime;
    const int count = varLenSize(value);
    for (int group = count - 1; group >= 0; --group) {
        unsigned char byte = static_cast<unsigned char>((value >> (7 * group)) & 0x7Fu);
        if (group > 0) byte |= 0x80u;
        m_out.push_back(byte);
    }
}

void MidiEventWriter::writeBytes(const CEvent& event, std::size_t from) {
    const CEvent::Bytes& bytes = event.bytes();
    if (from > bytes.numberOfElements()) return;
    // A sequence's elements lie side by side, so a long message goes in one copy.
    const unsigned char* first = &bytes.elementAtPosition(from);
    m_out.insert(m_out.end(), first, first + (bytes.numberOfElements() - from + 1));
}

void MidiEventWriter::writeAll(const ISequence<CEvent>& events, bool absolute) {
    int previous = 0;
    for (const CEvent& event : events) {
        if (!absolute) {
            write(event);
            continue;
        }
        CEvent delta = event;
        delta.setTime(event.time() - previous);
        previous = event.time();
        write(delta);
    }
}
