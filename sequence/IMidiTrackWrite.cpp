// Writing a MIDI track's chunk. The chunk is coded in memory first, so its length field is
// the exact number of bytes that follow it, and the track itself is never changed.

#include <ostream>
#include <vector>

#include "sequence/ChunkStream.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiEventWriter.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/VarLen.hpp"

namespace {

CEvent metaEvent(std::uint8_t type, const IString& data) {
    CEvent event;
    event.setKind(kKindMeta);
    event.bytes().addAsLast(type);
    appendVarLen(event.bytes(), static_cast<unsigned>(data.length()));
    for (std::size_t i = 1; i <= data.length(); ++i)
        event.bytes().addAsLast(static_cast<unsigned char>(data.charAt(i)));
    return event;
}

}  // namespace

int IMidiTrack::write(std::ostream& out) {
    std::vector<unsigned char> store;
    return write(out, store);
}

int IMidiTrack::write(std::ostream& out, std::vector<unsigned char>& store) {
    MidiEventWriter writer(nullptr,
                           static_cast<std::size_t>(m_TrackLength > 0 ? m_TrackLength : 0) + 64,
                           std::move(store));
    // The conductor track of a new sequence has no loop or volume of its own; one read
    // with them (the only track of a format 0 file) keeps them.
    if (!m_gridless && (trackNumber() != 1 || m_loopCount != 0 || volume() != 100)) {
        writer.write(makeSettingEvent(kLoopWord, m_loopCount));
        writer.write(makeSettingEvent(kVolumeWord, volume()));
    }
    if (m_hasName && !m_gridless) writer.write(metaEvent(kMetaTrackName, m_name));
    const std::uint64_t start = writer.ticksWritten();
    writer.writeAll(m_events, isAbsolute());
    const std::uint64_t last = writer.ticksWritten() - start;
    if (m_port >= 0) writer.write(metaEvent(kMetaPort, IString(static_cast<char>(m_port))));
    // End of Track keeps its place, which may lie after the last event.
    CEvent end = metaEvent(kMetaEndOfTrack, IString());
    end.setTime(m_endOfTrack > last ? static_cast<int>(m_endOfTrack - last) : 0);
    writer.write(end);
    store = writer.take();
    return writeChunk(out, kTrackChunkId, store) ? 0 : -1;
}
