/*
 * Holds a track's events in time order and converts them in place between delta and absolute
 * times, with m_absolute telling which form is held. Inserting and removing by time work on
 * absolute times alone, so an edit runs toAbsoluteTimes, its changes, then toDeltaTimes. The edits
 * adjust m_TrackLength event by event, while computeLength counts it afresh from the deltas and
 * takes running status into account.
 */
#include "sequence/Mtrack.hpp"

#include <cstdint>

#include "platform/base/ChunkTags.hpp"
#include "sequence/VarLen.hpp"

ITrack::ITrack(int number)
    : m_events(100),
      m_cursor(m_events),
      m_chunkId(kTrackChunkId),
      m_trackNumber(number),
      m_channel(1) {}

ITrack::ITrack(const EventList& events)
    : m_events(events), m_cursor(m_events), m_chunkId(kTrackChunkId) {
    computeLength();
}

// The cursor is bound to this track's own list, not the other's, and the chunk id goes back to the
// default instead of being copied.
ITrack::ITrack(const ITrack& other)
    : m_events(other.m_events),
      m_cursor(m_events),
      m_chunkId(kTrackChunkId),
      m_trackNumber(other.m_trackNumber),
      m_channel(other.m_channel),
      m_TrackLength(other.m_TrackLength),
      m_absolute(other.m_absolute),
      m_endOfTrack(other.m_endOfTrack) {}

ITrack::~ITrack() = default;

void ITrack::setChannel(int channel) {
    for (CEvent& event : m_events) event.setChannel(channel);
    m_channel = channel;
}

// An emptied track is in delta form again; its number, channel and chunk id stay.
int ITrack::clear() {
    m_events.removeAll();
    m_cursor.invalidate();
    m_TrackLength = 0;
    m_absolute = 0;
    m_endOfTrack = 0;
    return 0;
}

int ITrack::toAbsoluteTimes() {
    if (m_absolute) return 0;
    // The sums are tried in 64 bits before any event is touched, so a refusal leaves every delta
    // as it was and the int sum below cannot overflow.
    std::int64_t sum = 0;
    for (const CEvent& event : m_events) {
        sum += event.time();
        if (sum > INT32_MAX || sum < INT32_MIN) return -1;
    }
    int running = 0;
    for (CEvent& event : m_events) {
        running += event.time();
        event.setTime(running);
    }
    m_absolute = 1;
    return 0;
}

int ITrack::toDeltaTimes() {
    if (!m_absolute) return 0;
    // A single event's time is the same in both forms; the flag still has to say deltas, or
    // events appended later as deltas would be taken for absolute times.
    int previous = 0;
    for (CEvent& event : m_events) {
        // The absolute time is kept before it is overwritten, since the next delta is measured
        // from it: 0, 480, 720 become 0, 480, 240.
        const int absolute = event.time();
        event.setTime(absolute - previous);
        previous = absolute;
    }
    m_absolute = 0;
    return 0;
}

// With events at 0, 480, 480 and 960, time 480 gives position 2 when equalAfter is false and 4
// when it is true. A time past the last event gives numberOfEvents() + 1, and an empty track gives
// 1.
std::size_t ITrack::insertPosition(int time, bool equalAfter) const {
    // The events are in time order, so the first event at (or after) time is found by
    // halving; the result is that of a walk from the front.
    std::size_t low = 1;
    std::size_t high = numberOfEvents() + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int t = m_events.elementAtPosition(middle).time();
        const bool before = equalAfter ? t <= time : t < time;
        if (before)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The caller's event is given the time too, and the cursor is left on the inserted copy. Returns
// the 1-based position.
int ITrack::insertAt(CEvent& event, int time, bool equalAfter) {
    if (!m_absolute || time < 0 || time > kMaxEventTime) return -1;
    event.setTime(time);
    const std::size_t position = insertPosition(time, equalAfter);
    m_events.addAtPosition(position, event);
    m_TrackLength += codedSize(event);
    m_cursor.setToPosition(position);
    return static_cast<int>(position);
}

int ITrack::insertEventAt(CEvent& event, int time) {
    return insertAt(event, time, false);
}

int ITrack::insertEventAfterEqual(CEvent& event, int time) {
    return insertAt(event, time, true);
}

int ITrack::removeEvent(unsigned position, int closeGap) {
    const std::size_t count = numberOfEvents();
    if (!m_absolute || position < 1 || position > count) return -1;
    const CEvent& removed = m_events.elementAtPosition(position);
    m_TrackLength -= codedSize(removed);
    // Closing the gap moves the next event onto the removed one's time: taking 100 out of 0, 100,
    // 150, 300 gives a gap of 50 and leaves 0, 100, 250. The first and last events are removed
    // without any shift.
    if (closeGap == 1 && position > 1 && position < count) {
        const int gap = m_events.elementAtPosition(position + 1).time() - removed.time();
        for (std::size_t later = position + 1; later <= count; ++later) {
            CEvent& event = m_events.elementAtPosition(later);
            event.setTime(event.time() - gap);
        }
    }
    // Comes last because removed refers to the element in the list, and the length and gap are
    // worked out from it.
    m_events.removeAtPosition(position);
    return 0;
}

int ITrack::removeEventsByType(int type, int kind) {
    if (!m_absolute) return -1;
    int removed = 0;
    // Runs from the back so that a removal does not shift the positions still to be visited.
    for (std::size_t position = numberOfEvents(); position >= 1; --position) {
        const CEvent& event = m_events.elementAtPosition(position);
        // The first byte is a status in a channel event but a type in a meta event, so the kind
        // has to match as well.
        if (event.numberOfBytes() > 0 && event.byteAt(1) == type && event.kind() == kind) {
            m_TrackLength -= codedSize(event);
            m_events.removeAtPosition(position);
            ++removed;
        }
    }
    return removed;
}

// The time is stored as given, so it must be in the form the track holds at that moment.
int ITrack::appendEvent(const CEvent& event) {
    if (event.time() < 0 || event.time() > kMaxEventTime) return -1;
    const std::size_t position = m_events.addAsLast(event);
    m_TrackLength += codedSize(event);
    return static_cast<int>(position);
}

int ITrack::varLenSize(unsigned value) {
    return ::varLenSize(value);
}

int ITrack::codedSize(const CEvent& event) {
    const int meta = event.kind() == kKindMeta ? 1 : 0;  // the 0xFF the event does not hold
    return varLenSize(static_cast<unsigned>(event.time())) +
           static_cast<int>(event.numberOfBytes()) + meta;
}

int ITrack::computeLength() {
    // Works in either form: the coded times are the deltas.
    ChunkLengthCount count;
    int previous = 0;
    for (const CEvent& event : m_events) {
        // Two three-byte note-ons of equal status at absolute times 0 and 480 count 1 + 3 and 2 +
        // 3 - 1, 8 bytes together.
        count.add(event, m_absolute ? event.time() - previous : event.time());
        previous = event.time();
    }
    m_TrackLength = count.length();
    return m_TrackLength;
}

int ITrack::transpose(int semitones) {
    for (CEvent& event : m_events) event.transpose(semitones);
    return 0;
}

std::uint32_t ITrack::endOfTrackDelta() const {
    const long long last = endTime();
    // An End of Track at 1920 after a last event at 1800 gives 120; one at or before the last
    // event gives 0.
    return m_endOfTrack > last ? static_cast<std::uint32_t>(m_endOfTrack - last) : 0;
}

long long ITrack::endTime() const {
    if (m_events.isEmpty()) return 0;
    if (m_absolute) return m_events.lastElement().time();
    long long sum = 0;
    for (const CEvent& event : m_events) sum += event.time();
    return sum;
}
