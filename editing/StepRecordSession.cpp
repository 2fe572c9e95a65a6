/*
 * Turns incoming note-ons into pairs of start and end events at the step position, and later
 * writes them into a track. Received blocks pass through takeMessages to enterNote, which asks the
 * position state for a tick and a length and appends both events to a private list. The moves
 * change that same state under the same lock and return the text to show. mergeInto reads the list
 * and leaves it as it was; the track is untouched until then.
 */
#include "editing/StepRecordSession.hpp"

#include <algorithm>
#include <climits>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiMessageStruct.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/RunningStatus.hpp"

namespace {

// A velocity of 0 is a note end in MIDI, so it is passed over: lengths come from the chosen
// duration, not from the key's release. The channel counts from 0, as in the low four bits of the
// status.
bool isUsedNote(const MidiMessageStruct& message, int channel) {
    return (message.status >> 4) == 0x9 && message.data2 > 0 && (message.status & 0x0F) == channel;
}

// A note's end at the tick where the same key starts again goes before that start: after
// it, the end would silence the note that starts there.
void moveBeforeSameKeyStart(IMidiTrack& track, std::size_t position) {
    auto& events = track.events();
    const CEvent end = events.elementAtPosition(position);
    std::size_t before = position;
    // Positions count from 1, so an event at position 1 gives p = 0 and no turn. The walk goes on
    // to the earliest matching start of this tick, so the end lands before every one of them.
    for (std::size_t p = position - 1; p >= 1 && events.elementAtPosition(p).time() == end.time();
         --p) {
        const CEvent& other = events.elementAtPosition(p);
        if (other.kind() == kKindChannel && other.numberOfBytes() >= 3 &&
            other.byteAt(1) == end.byteAt(1) && other.byteAt(2) == end.byteAt(2) &&
            other.byteAt(3) > 0)
            before = p;
    }
    if (before == position) return;
    events.removeAtPosition(position);
    events.addAtPosition(before, end);
}

}  // namespace

StepRecordSession::StepRecordSession(const ILinkedSequence<MeterMapEntry>& meters,
                                     unsigned division)
    : m_state(meters, division) {}

std::string StepRecordSession::advance() {
    std::lock_guard lock(m_lock);
    m_state.advance();
    return m_state.displayText();
}

std::string StepRecordSession::backUp() {
    std::lock_guard lock(m_lock);
    m_state.backUp();
    return m_state.displayText();
}

std::string StepRecordSession::goTo(int bar, int beat) {
    std::lock_guard lock(m_lock);
    m_state.goTo(bar, beat);
    return m_state.displayText();
}

std::string StepRecordSession::chooseStep(int kind) {
    std::lock_guard lock(m_lock);
    m_state.chooseStep(kind);
    return m_state.displayText();
}

std::string StepRecordSession::chooseDuration(int kind) {
    std::lock_guard lock(m_lock);
    m_state.chooseDuration(kind);
    return m_state.displayText();
}

std::string StepRecordSession::displayText() const {
    std::lock_guard lock(m_lock);
    return m_state.displayText();
}

StepRecordState StepRecordSession::state() const {
    std::lock_guard lock(m_lock);
    return m_state;
}

ILinkedSequence<CEvent> StepRecordSession::recordedEvents() const {
    std::lock_guard lock(m_lock);
    return m_events;
}

bool StepRecordSession::takeMessages(const MidiMessageStruct* messages, std::size_t count,
                                     int channel) {
    bool entered = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isUsedNote(messages[i], channel)) continue;
        // enterNote takes the lock itself, and one thread cannot take a std::mutex twice, so it
        // must not be held here.
        enterNote(messages[i]);
        entered = true;
    }
    return entered;
}

// The first note starts the chord where the position stands; a later one more than the
// chord window after the chord's first note starts a new chord one step on.
void StepRecordSession::enterNote(const MidiMessageStruct& message) {
    std::lock_guard lock(m_lock);
    const auto time = static_cast<std::uint32_t>(message.time);
    if (!m_chordStarted) {
        m_chordStarted = true;
        m_chordStart = time;
    } else if (time - m_chordStart > kChordWindowMs && m_autoAdvance.load()) {
        // The unsigned difference stays right when the millisecond clock wraps. With a chord begun
        // at 1000, a note at 1045 differs by 45 and joins it; one at 1046 steps on and becomes the
        // new first note. Without auto advance the position stays put, and so does the chord's
        // start time.
        m_state.advance();
        m_chordStart = time;
    }
    MidiMessageStruct placed = message;
    placed.time = m_state.position();
    RunningStatus running;
    CEvent on;
    on.setFromMessage(placed, running);
    m_events.addAsLast(on);
    CEvent::Bytes bytes;
    // A start with velocity 0 serves as the end; mergeInto knows ends by that third byte.
    for (unsigned char byte : {message.status, message.data1, std::uint8_t(0)})
        bytes.addAsLast(byte);
    // Summed in 64 bits and capped, since a position near INT_MAX plus a duration would overflow
    // an int.
    const long long end = static_cast<long long>(m_state.position()) + m_state.duration();
    const CEvent off(static_cast<int>(std::min<long long>(end, INT_MAX)), kKindChannel, bytes);
    m_events.addAsLast(off);
}

bool StepRecordSession::mergeInto(IMidiTrack& track) const {
    std::lock_guard lock(m_lock);
    if (track.toAbsoluteTimes() != 0) return false;
    for (const CEvent& event : m_events) {
        CEvent copy = event;
        const int at = track.insertEventAfterEqual(copy, event.time());
        if (at > 0 && event.byteAt(3) == 0) moveBeforeSameKeyStart(track, std::size_t(at));
    }
    track.cursor().invalidate();
    track.toDeltaTimes();
    track.computeLength();
    track.buildPlaybackList();
    track.updateLoopEnd();
    return true;
}
