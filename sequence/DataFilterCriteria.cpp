/*
 * Decides whether one event of a track passes the data filter. Both passesDataFilter forms check
 * the position, get the note's duration and hand the event to passesEvent, which tests the channel
 * and then tries the primary and the secondary set. The short form uses the two global sets and
 * walks ahead for the duration; the long one takes its sets and a NoteDurations built once, which
 * suits many tests on one list. Durations are differences of event times, so the list must be in
 * absolute form, and a NoteDurations fits the list only as it was when built.
 */
#include "sequence/DataFilterCriteria.hpp"

#include "sequence/MidiTables.hpp"
#include "sequence/NoteOrder.hpp"

DataFilterCriteria primaryFilterCriteria;
DataFilterCriteria secondaryFilterCriteria;

namespace {

bool within(long value, long low, long high) {
    return value >= low && value <= high;
}

// Channel and note number in one index from 0 to 2047: channel 2, note 60 gives 2 * 128 + 60 =
// 316.
std::size_t noteKey(const CEvent& e) {
    return (static_cast<std::size_t>(e.byteAt(1) & 0x0Fu) << 7) | (e.byteAt(2) & 0x7Fu);
}

bool matchesNote(const DataFilterCriteria& c, const CEvent& event, long duration) {
    const int velocity = event.byteAt(3);
    if (!within(event.byteAt(2), c.noteLow, c.noteHigh)) return false;
    if (velocity == 0) return true;  // a note off by another name: the note range alone
    if (!within(velocity, c.velocityLow, c.velocityHigh)) return false;
    // A negative duration means no end was found; such a note is judged by number and velocity
    // alone.
    return duration < 0 || within(duration, static_cast<std::uint32_t>(c.durationLow),
                                  static_cast<std::uint32_t>(c.durationHigh));
}

// Whether the set includes the message's type, and whether the message lies in its ranges.
bool includes(const DataFilterCriteria& c, std::uint8_t type) {
    switch (type) {
        case 0x90:
            return c.includeNotes;
        case 0xA0:
            return c.includeKeyAftertouch;
        case 0xB0:
            return c.includeControllers;
        case 0xC0:
            return c.includePrograms;
        case 0xD0:
            return c.includeChannelPressure;
        default:
            // Only 0xE0 gets here, as passesEvent calls matches for no type outside 0x90 to 0xE0.
            return c.includePitchBend;
    }
}

bool matches(const DataFilterCriteria& c, const CEvent& event, long duration) {
    const std::uint8_t type = event.byteAt(1) & 0xF0u;
    if (!includes(c, type)) return false;
    const int data1 = event.byteAt(2);
    const int data2 = event.byteAt(3);
    switch (type) {
        case 0x90:
            return matchesNote(c, event, duration);
        case 0xA0:
            return within(data1, c.keyNoteLow, c.keyNoteHigh) &&
                   within(data2, c.keyPressureLow, c.keyPressureHigh);
        case 0xB0:
            return within(data1, c.controllerLow, c.controllerHigh) &&
                   within(data2, c.controllerValueLow, c.controllerValueHigh);
        case 0xC0:
            return within(data1, c.programLow, c.programHigh);
        case 0xD0:
            return within(data1, c.channelPressureLow, c.channelPressureHigh);
        // Pitch bend: data bytes 0 and 64 give 64 * 128 + 0 - 8192 = 0, and 127 and 127 give 8191.
        default:
            // Low seven bits first, as the wire and files carry them.
            return within(data2 * 128 + data1 - kPitchBendCentre, c.pitchBendLow, c.pitchBendHigh);
    }
}

int passesEvent(const DataFilterCriteria& primary, const DataFilterCriteria& secondary,
                const CEvent& event, long duration) {
    if (event.kind() != kKindChannel) return 1;
    const std::uint8_t status = event.byteAt(1);
    // The primary set's channel range holds for both sets, and for note offs too, as it is tested
    // before the type.
    if (!within(status & 0x0F, primary.channelLow, primary.channelHigh)) return 0;
    const std::uint8_t type = status & 0xF0u;
    if (type < 0x90 || type > 0xE0) return 1;  // note offs pass
    return matches(primary, event, duration) || matches(secondary, event, duration) ? 1 : 0;
}

// One note's duration by a walk from it: for a single test.
long durationFrom(const ILinkedSequence<CEvent>& events, unsigned position) {
    const CEvent& on = events.elementAtPosition(position);
    if (!isSoundingNoteOn(on)) return -1;
    // The first end with the same channel and number counts, as in NoteDurations, so both ways
    // give the same duration.
    for (std::size_t i = position + 1; i <= events.numberOfElements(); ++i) {
        const CEvent& e = events.elementAtPosition(i);
        if (isNoteEnd(e) && noteKey(e) == noteKey(on))
            return static_cast<long>(e.time()) - on.time();
    }
    return -1;
}

}  // namespace

NoteDurations::NoteDurations(const ILinkedSequence<CEvent>& events)
    : m_durations(events.numberOfElements(), -1) {
    // One list of waiting note ons per noteKey value, holding 0-based indexes.
    std::vector<std::vector<std::size_t>> open(16 * 128);
    std::size_t i = 0;
    for (const CEvent& e : events) {
        if (isSoundingNoteOn(e)) {
            open[noteKey(e)].push_back(i);
        } else if (isNoteEnd(e)) {
            // Every note of that key still open ends here: the first end after each.
            std::vector<std::size_t>& waiting = open[noteKey(e)];
            // Two note ons of one key at ticks 0 and 10 with an end at 20 get 20 and 10. The
            // stored index is 0-based and the list's positions are 1-based, hence on + 1.
            for (std::size_t on : waiting)
                m_durations[on] =
                    static_cast<long>(e.time()) - events.elementAtPosition(on + 1).time();
            waiting.clear();
        }
        ++i;
    }
}

long NoteDurations::at(unsigned position) const {
    if (position < 1 || position > m_durations.size()) return -1;
    return m_durations[position - 1];
}

int passesDataFilter(const ILinkedSequence<CEvent>& events, unsigned position) {
    if (position < 1 || position > events.numberOfElements()) return 0;
    // durationFrom returns -1 at once for anything but a sounding note on, so only notes cost a
    // walk.
    return passesEvent(primaryFilterCriteria, secondaryFilterCriteria,
                       events.elementAtPosition(position), durationFrom(events, position));
}

int passesDataFilter(const DataFilterCriteria& primary, const DataFilterCriteria& secondary,
                     const ILinkedSequence<CEvent>& events, unsigned position,
                     const NoteDurations& durations) {
    if (position < 1 || position > events.numberOfElements()) return 0;
    return passesEvent(primary, secondary, events.elementAtPosition(position),
                       durations.at(position));
}
