// Construction, slots and the playback list of the audio track.

#include "sequence/IAudioTrack.hpp"

#include <utility>

#include "sequence/AudioCommands.hpp"
#include "sequence/ChunkStream.hpp"
#include "sequence/MidiTables.hpp"

IAudioTrack::IAudioTrack(int number) : ITrack(number) {
    setChunkId(kAudioChunkId);
}

IAudioTrack::~IAudioTrack() {
    // The sounds stop their voices before the messages go.
    m_slots.releaseAll();
}

WaveStruct* IAudioTrack::allocateSlot(int index) {
    return m_slots.allocate(index);
}

int IAudioTrack::exportedSize(int slot) const {
    return WaveSlotTable::isValidSlot(slot) ? m_exportedSizes[slot] : 0;
}

void IAudioTrack::setExportedSize(int slot, int size) {
    if (WaveSlotTable::isValidSlot(slot)) m_exportedSizes[slot] = size;
}

// The cursors are not swapped: each stays with its own track and is invalidated, because the list
// under it has changed. The playback lists are emptied, not exchanged, so buildPlaybackList must
// run again before either track has messages to play.
void IAudioTrack::swapContents(IAudioTrack& other) {
    std::swap(m_events, other.m_events);
    std::swap(m_slots, other.m_slots);
    std::swap(m_exportedSizes, other.m_exportedSizes);
    std::swap(m_TrackLength, other.m_TrackLength);
    std::swap(m_absolute, other.m_absolute);
    std::swap(m_endOfTrack, other.m_endOfTrack);
    std::swap(m_readProblem, other.m_readProblem);
    m_cursor.invalidate();
    other.m_cursor.invalidate();
    clearPlaybackList();
    other.clearPlaybackList();
}

void IAudioTrack::reset() {
    clear();
    m_exportedSizes.fill(0);
    m_slots.releaseAll();
    m_readProblem = IString();
    clearPlaybackList();
    // The list is empty by now, so no event time needs converting here.
    toAbsoluteTimes();
}

void IAudioTrack::clearPlaybackList() {
    m_playback.removeAll();
    m_playCursor.invalidate();
    // Positions are 1-based, so 1 stands for the first message, and an emptied list shows 1 too.
    m_playPosition.store(1, std::memory_order_relaxed);
}

void IAudioTrack::buildPlaybackList() {
    clearPlaybackList();
    long long time = 0;
    for (const CEvent& event : m_events) {
        // Messages carry absolute ticks whatever the track's form: deltas 100 and 50 give 100 and
        // 150. The sum is taken before any event is skipped, so the delta of an event that is no
        // command still counts.
        time = isAbsolute() ? event.time() : time + event.time();
        AudioCommandStruct command;
        if (!parseAudioCommand(event, command)) continue;
        MidiMessageStruct message;
        message.time = static_cast<std::int32_t>(time);
        message.status = kMetaSequencerSpecific;
        message.data1 = static_cast<std::uint8_t>(command.letter);
        if (isAudioCommandLetter(command.letter)) {
            // A slot beyond the table would reach the engine's slot lookup.
            if (!WaveSlotTable::isValidSlot(command.slot)) continue;
            message.data2 = static_cast<std::uint8_t>(command.slot);
            // Only these two letters send a value; other commands leave data3 as it was made.
            if (command.letter == kAudioLetterVolume || command.letter == kAudioLetterF)
                message.data3 = static_cast<std::uint8_t>(command.hasValue ? command.value
                                                                           : kAudioDefaultValue);
        }
        m_playback.addAsLast(message);
    }
    m_playCursor.setToFirst();
}

int IAudioTrack::nextMessage(MidiMessageStruct& message) {
    if (!m_playCursor.isValid()) {
        // Past the end the position is set to the count plus 1, which also undoes extra steps of
        // advancePlayback: with 3 messages it reads 4.
        m_playPosition.store(static_cast<int>(m_playback.numberOfElements()) + 1,
                             std::memory_order_relaxed);
        return 0;
    }
    message = m_playCursor.element();
    return 1;
}

void IAudioTrack::advancePlayback() {
    m_playCursor.setToNext();
    // Relaxed order is enough, since no other data is published through this counter.
    m_playPosition.fetch_add(1, std::memory_order_relaxed);
}
