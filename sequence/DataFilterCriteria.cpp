#include "sequence/DataFilterCriteria.hpp"

#include "sequence/MessageValues.hpp"
#include "sequence/MidiTables.hpp"

DataFilterCriteria primaryFilterCriteria;
DataFilterCriteria secondaryFilterCriteria;

namespace {

bool within(long value, long low, long high) {
    return value >= low && value <= high;
}

bool isNoteEnd(const CEvent& event, std::uint8_t note) {
    if (event.kind() != kKindChannel || event.byteAt(2) != note) return false;
    const std::uint8_t type = event.byteAt(1) & 0xF0u;
    return type == kNoteOff || (type == kNoteOn && event.byteAt(3) == 0);
}

// The note's duration in ticks, -1 when its end is not in the list.
long noteDuration(const ILinkedSequence<CEvent>& events, unsigned position) {
    const CEvent& on = events.elementAtPosition(position);
    for (std::size_t i = position + 1; i <= events.numberOfElements(); ++i) {
        const CEvent& event = events.elementAtPosition(i);
        if (isNoteEnd(event, on.byteAt(2))) return static_cast<long>(event.time()) - on.time();
    }
    return -1;
}

bool matchesNote(const DataFilterCriteria& c, const ILinkedSequence<CEvent>& events,
                 unsigned position) {
    const CEvent& event = events.elementAtPosition(position);
    const int velocity = event.byteAt(3);
    if (!within(event.byteAt(2), c.noteLow, c.noteHigh)) return false;
    if (velocity == 0) return true;  // a note off by another name: the note range alone
    if (!within(velocity, c.velocityLow, c.velocityHigh)) return false;
    const long duration = noteDuration(events, position);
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
            return c.includePitchBend;
    }
}

bool matches(const DataFilterCriteria& c, const ILinkedSequence<CEvent>& events,
             unsigned position) {
    const CEvent& event = events.elementAtPosition(position);
    const std::uint8_t type = event.byteAt(1) & 0xF0u;
    if (!includes(c, type)) return false;
    const int data1 = event.byteAt(2);
    const int data2 = event.byteAt(3);
    switch (type) {
        case 0x90:
            return matchesNote(c, events, position);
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
        default:
            return within(fourteenBitValue(data1, data2) - kPitchBendCentre, c.pitchBendLow,
                          c.pitchBendHigh);
    }
}

}  // namespace

int passesDataFilter(const ILinkedSequence<CEvent>& events, unsigned position) {
    if (position < 1 || position > events.numberOfElements()) return 0;
    const CEvent& event = events.elementAtPosition(position);
    if (event.kind() != kKindChannel) return 1;
    const std::uint8_t status = event.byteAt(1);
    if (!within(status & 0x0F, primaryFilterCriteria.channelLow, primaryFilterCriteria.channelHigh))
        return 0;
    const std::uint8_t type = status & 0xF0u;
    if (type < 0x90 || type > 0xE0) return 1;  // note offs pass
    return matches(primaryFilterCriteria, events, position) ||
                   matches(secondaryFilterCriteria, events, position)
               ? 1
               : 0;
}
