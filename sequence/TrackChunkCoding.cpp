// The plain track chunk: every event as it stands, System Exclusive messages to the
// program-wide list. The MIDI and audio tracks replace both with their own settings.

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

#include "sequence/ChunkStream.hpp"
#include "sequence/MidiEventReader.hpp"
#include "sequence/MidiEventWriter.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/SequenceGlobals.hpp"

int ITrack::read(std::istream& in) {
    ChunkHeaderStruct header;
    if (!readChunkHeader(in, header)) return -1;
    if (header.id != kTrackChunkId || header.length > kMaxChunkLength) {
        unreadChunkHeader(in);
        return -1;
    }
    const ChunkBytes data = readChunkData(in, header.length);
    EventList events;
    EventList sysEx;
    MidiEventReader::reserveFor(events, data.data(), data.size());
    MidiEventReader reader(data.data(), data.size());
    CEvent event;
    std::uint32_t endOfTrack = 0;
    while (reader.read(event) == MidiEventReader::Result::event) {
        if (event.kind() == kKindMeta && event.byteAt(1) == kMetaEndOfTrack) {
            endOfTrack = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(reader.absoluteTime(), kMaxEventTime));
            break;
        }
        if (event.kind() == kKindSysExF0) {
            sysEx.addAsLast(event);
            reader.carryDelta(static_cast<std::uint32_t>(event.time()));
        } else {
            if (events.numberOfElements() == events.capacity())
                MidiEventReader::growFor(events, data.data(), data.size());
            events.addAsLast(std::move(event));
        }
    }
    // Only a chunk read to its end changes the track and the list.
    if (m_trackNumber == 1) globalSysExList.removeAll();
    for (const CEvent& message : sysEx) globalSysExList.addAsLast(message);
    clear();
    m_chunkId = kTrackChunkId;
    m_events = std::move(events);
    m_events.compact();
    m_endOfTrack = endOfTrack;
    for (const CEvent& kept : m_events) {
        if (kept.kind() == kKindChannel) {
            m_channel = kept.byteAt(1) & 0x0F;
            break;
        }
    }
    computeLength();
    return 0;
}

int ITrack::write(std::ostream& out) {
    // Every chunk a header announces is written, an empty track's too.
    MidiEventWriter writer;
    writer.writeAll(m_events, isAbsolute());
    // A chunk always ends with end of track, whether the events held one or not.
    const bool ended = !m_events.isEmpty() && m_events.lastElement().kind() == kKindMeta &&
                       m_events.lastElement().byteAt(1) == kMetaEndOfTrack;
    if (!ended) {
        CEvent end;
        end.setKind(kKindMeta);
        end.bytes().addAsLast(kMetaEndOfTrack);
        end.bytes().addAsLast(0);
        end.setTime(static_cast<int>(endOfTrackDelta()));
        writer.write(end);
    }
    return writeChunk(out, m_chunkId.c_str(), writer.take()) ? 0 : -1;
}
