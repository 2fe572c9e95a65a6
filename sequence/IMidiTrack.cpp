/*
 * Keeps a track's settings, edits its set-up events and sends single messages at once. Volume,
 * port, loop count and name are plain members, and their setters also update the grid cell where
 * there is one, while program and bank exist as events in the track and are changed by replacing
 * those events. Immediate sends all pass through one function, which picks the output from the
 * track's port. Event positions count from 1 throughout.
 */
#include "sequence/IMidiTrack.hpp"

#include "platform/rtmidi/RtMidiApi.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/TrackMidiPorts.hpp"
#include "sequence/TrackRowColumns.hpp"

namespace {

// The low four bits of the status hold the channel and are masked off, so a bank select on any
// channel matches.
bool isBankSelect(const CEvent& event) {
    return event.kind() == kKindChannel && (event.byteAt(1) & 0xF0u) == kControlChange &&
           event.byteAt(2) == kBankSelectController;
}

// The count is the number of data bytes; the second one is stored only when it is 2.
CEvent channelEvent(std::uint8_t status, std::uint8_t data1, int count, std::uint8_t data2 = 0) {
    CEvent event;
    event.setKind(kKindChannel);
    event.bytes().addAsLast(status);
    event.bytes().addAsLast(data1);
    if (count == 2) event.bytes().addAsLast(data2);
    return event;
}

}  // namespace

IMidiTrack::IMidiTrack(int number, TrackRowSink* grid, TrackMidiPorts* wrapper)
    : ITrack(number), m_playback(100), m_wrapper(wrapper), m_grid(grid) {}

IMidiTrack::~IMidiTrack() {
    m_playback.removeAll();
}

int IMidiTrack::gridRow() const {
    if (trackNumber() >= 2) return trackNumber();
    if (trackNumber() == 1 && sequenceHeader.format == 0) return 2;
    return 0;
}

// A channel outside 0 to 15 still reaches the base class, but the cell keeps its former text.
void IMidiTrack::setChannel(int channel) {
    ITrack::setChannel(channel);
    if (channel >= 0 && channel <= 15)
        showCell(kTrackGridChannelColumn, trackGridChannelText(channel));
}

// The percentage is stored unchecked; playback treats a negative one as 0 when it scales
// velocities.
void IMidiTrack::setVolume(int percent) {
    m_volume.store(percent, std::memory_order_relaxed);
    showCell(kTrackGridVolumeColumn, IString(percent));
}

// Slots count from 0 but are shown from 1, so slot 3 appears as 4.
int IMidiTrack::setPort(int port) {
    if (port < -1 || port >= portCount) return -1;
    m_port = port;
    showCell(kTrackGridPortColumn, port < 0 ? IString(kTrackGridNone) : IString(port + 1));
    return 0;
}

void IMidiTrack::setLoopCount(int count) {
    m_loopCount = count > 0 ? count : 0;
}

void IMidiTrack::setName(const IString& name) {
    m_name = name;
    // Set even for an empty name, so a name given as empty differs from none given.
    m_hasName = true;
    showCell(kTrackGridNameColumn,
             name.length() > gridNameLength ? name.subString(1, gridNameLength) : name);
}

int IMidiTrack::setProgram(int program) {
    if (program < -1 || program > 127) return -1;
    // With program -1, or a channel outside 0 to 15, a null replacement is passed on and the old
    // event is only removed. The event built below then goes unused.
    const bool send = program >= 0 && channel() >= 0 && channel() <= 15;
    CEvent change = channelEvent(static_cast<std::uint8_t>(kProgramChange + (channel() & 0x0F)),
                                 static_cast<std::uint8_t>(program < 0 ? 0 : program), 1);
    return replaceFirstAtFront(kProgramChange, false, send ? &change : nullptr);
}

int IMidiTrack::setBank(int bank) {
    if (bank < -1 || bank > 127) return -1;
    const bool send = bank >= 0 && channel() >= 0 && channel() <= 15;
    CEvent select =
        channelEvent(static_cast<std::uint8_t>(kControlChange + (channel() & 0x0F)),
                     kBankSelectController, 2, static_cast<std::uint8_t>(bank < 0 ? 0 : bank));
    return replaceFirstAtFront(kControlChange, true, send ? &select : nullptr);
}

// Removes the first program change (bank select) without moving any other event and puts
// the replacement at time 0: a bank select first of all, a program change after the bank
// selects at time 0, so a synthesizer gets the bank before the program.
int IMidiTrack::replaceFirstAtFront(std::uint8_t nibble, bool bankSelect,
                                    const CEvent* replacement) {
    // The work is done in absolute times, so that taking out or adding an event shifts none of the
    // others. The form the track came in is remembered and restored at the end.
    const bool wasDelta = !isAbsolute();
    if (toAbsoluteTimes() != 0) return -1;
    // One past the end stands for no note, in which case the search below covers the whole track.
    std::size_t firstNote = numberOfEvents() + 1;
    for (std::size_t i = 1; i <= numberOfEvents(); ++i) {
        const CEvent& event = m_events.elementAtPosition(i);
        if (event.kind() == kKindChannel && (event.byteAt(1) & 0xF0u) == kNoteOn) {
            firstNote = i;
            break;
        }
    }
    for (std::size_t i = 1; i <= numberOfEvents(); ++i) {
        const CEvent& event = m_events.elementAtPosition(i);
        // A change later in the song belongs to the music, not to the track's set-up.
        if (i > firstNote && event.time() != 0) break;
        const bool match =
            bankSelect ? isBankSelect(event)
                       : event.kind() == kKindChannel && (event.byteAt(1) & 0xF0u) == nibble;
        if (match) {
            removeEvent(static_cast<unsigned>(i), 0);
            // Stops at once: only the first match goes, and the removal has invalidated the
            // reference and the positions after it.
            break;
        }
    }
    if (replacement) {
        // For a program change, the place is just behind the last bank select among the leading
        // events at time 0. With a name at 1, a bank select at 2 and a note at 3, the new event
        // goes to 3 and the note moves to 4.
        std::size_t position = 1;
        if (!bankSelect)
            for (std::size_t i = 1;
                 i <= numberOfEvents() && m_events.elementAtPosition(i).time() == 0; ++i)
                if (isBankSelect(m_events.elementAtPosition(i))) position = i + 1;
        CEvent event = *replacement;
        event.setTime(0);
        m_events.addAtPosition(position, event);
        // A track that stays absolute has its length adjusted by hand; one that returns to delta
        // times is counted afresh below.
        if (!wasDelta) m_TrackLength += codedSize(event);
    }
    if (wasDelta) toDeltaTimes();
    if (!isAbsolute()) computeLength();
    return 0;
}

void IMidiTrack::showProgram() {
    showCell(kTrackGridProgramColumn, programGridText(program()));
}

void IMidiTrack::reset() {
    clear();
    m_playback.removeAll();
    // Position 1 of an empty list is already past its end, so playback reports the track as played
    // out.
    m_playPosition.store(1, std::memory_order_release);
    m_loopOffset.store(0, std::memory_order_release);
    m_volume.store(100, std::memory_order_relaxed);
    m_loopCount = 0;
    m_loopsDone.store(0, std::memory_order_relaxed);
    m_record.store(0, std::memory_order_relaxed);
    m_mute.store(0, std::memory_order_relaxed);
    m_savedMute = 0;
    m_name = IString();
    m_hasName = false;
    m_readProblem = IString();
}

void IMidiTrack::addMessage(const MidiMessageStruct& message) {
    CEvent event;
    // The running status is carried from one message to the next, so messages must arrive in the
    // order they were recorded. The conversion comes before the test of the kind, so it sees every
    // message.
    event.setFromMessage(message, m_recordStatus);
    if (event.kind() != kKindChannel) return;
    event.setTime(message.time);
    appendEvent(event);
}

// Sends the stored bytes as they are: neither mute nor volume is applied here.
int IMidiTrack::sendEvent(int position) {
    if (position < 1 || static_cast<std::size_t>(position) > numberOfEvents()) return -1;
    const CEvent& event = m_events.elementAtPosition(static_cast<std::size_t>(position));
    if (event.kind() != kKindChannel) return -1;
    MidiMessageStruct message;
    message.status = event.byteAt(1);
    message.data1 = event.byteAt(2);
    message.data2 = event.byteAt(3);
    sendNow(message);
    return 0;
}

int IMidiTrack::nextEvent() {
    if (m_cursor.isValid()) m_cursor.setToNext();
    // Gives 1 while the cursor stands on an event, and 0 once it has passed the last one.
    return m_cursor.isValid() ? 1 : 0;
}

int IMidiTrack::currentEvent(CEvent& event) {
    if (!m_cursor.isValid()) return 0;
    event = m_events.elementAt(m_cursor);
    return 1;
}

std::uint32_t IMidiTrack::portInstance() const {
    if (!m_wrapper) return 0;
    const std::uint32_t instance = m_port >= 0 ? m_wrapper->applicationInstanceAt(m_port) : 0;
    // A port this machine lacks plays on the default output rather than nowhere.
    return instance ? instance : m_wrapper->outputInstance();
}

// Takes its own copy, so setting the instance, time and track does not touch the caller's message.
// Without an instance the message is dropped silently.
void IMidiTrack::sendNow(MidiMessageStruct message) const {
    message.instance = portInstance();
    if (message.instance == 0) return;
    message.time = 0;
    message.track = 0;
    rtmidiSendBlock(&message, 1);
}
