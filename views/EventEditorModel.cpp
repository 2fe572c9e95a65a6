/*
 * Translates one MIDI event between its bytes and the editable fields, and swaps the result into a
 * track. The constructor copies the event or builds a new one, fills the fields from it and, for
 * an edited note, finds its note-off. After the fields are changed, builtEvent and builtNoteOff
 * turn them back into bytes and times, which apply puts in place of the old events. The positions
 * are taken once, in the constructor, so the list must not change before apply, and one model
 * serves one apply.
 */
#include "views/EventEditorModel.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "sequence/BarArithmetic.hpp"
#include "sequence/Mtrack.hpp"
#include "views/EventListTexts.hpp"

namespace {

constexpr int kBendCentre = 8192;

// Indexed by EditKind, so the rows must keep the order of that enum, with Unknown last as the
// fallback.
const EditKindLayout kKindLayouts[7] = {
    {"Note", true, 0, 127, "Velocity", true, "Duration", true},
    {"Aftertouch", true, 0, 127, "Value", true, "Duration", true},
    {"Controller", false, 0, 127, "Value", true, "", false},
    {"Pitchbend", false, -8192, 8191, "", false, "", false},
    {"Program", false, 0, 127, "", false, "", false},
    {"Channel pressure", false, 0, 127, "Velocity", false, "Duration", true},
    {"Unknown", true, 0, 127, "Velocity", true, "Duration", true},
};

// The starting bytes of a new event of each kind; the note's note-off is built by apply.
struct NewEventStruct {
    int count;
    std::uint8_t bytes[3];
};
// Also in EditKind order, without a row for editOther. Pitch bend starts at 64 * 128 + 0 = 8192,
// its centre.
const NewEventStruct kNewEvents[6] = {
    {3, {0x90, 64, 64}}, {3, {0xA0, 64, 64}}, {3, {0xB0, 64, 64}},
    {3, {0xE0, 0, 64}},  {2, {0xC0, 64, 0}},  {2, {0xD0, 64, 0}},
};

int leadingNumber(const char* text) {
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) value = value * 10 + (*text++ - '0');
    return value;
}

// MIDI ends a note by status 0x8 or by a note-on of velocity 0, and both count. channel is the
// nibble 0-15, not the editor's 1-16.
bool isNoteOffOf(const CEvent& event, std::uint8_t channel, std::uint8_t key) {
    if (event.kind() != kKindChannel) return false;
    const std::uint8_t status = event.byteAt(1);
    const bool off = (status >> 4) == 0x8 || ((status >> 4) == 0x9 && event.byteAt(3) == 0);
    return off && (status & 0x0F) == channel && event.byteAt(2) == key;
}

// twoBytes counts the status byte: program and channel pressure carry one data byte, and second is
// then dropped. The time is 0 until the caller sets it.
CEvent channelEvent(std::uint8_t status, int first, int second, bool twoBytes) {
    CEvent::Bytes bytes;
    bytes.addAsLast(status);
    bytes.addAsLast(static_cast<unsigned char>(first));
    if (!twoBytes) bytes.addAsLast(static_cast<unsigned char>(second));
    return CEvent(0, static_cast<char>(kKindChannel), bytes);
}

}  // namespace

const EditKindLayout& editKindLayout(EditKind kind) {
    return kKindLayouts[kind <= editOther ? kind : editOther];
}

EditKind editKindOf(const CEvent& event) {
    if (event.kind() != kKindChannel) return editOther;
    switch (event.byteAt(1) >> 4) {
        case 0x9:
            return editNote;
        case 0xA:
            return editAftertouch;
        case 0xB:
            return editController;
        case 0xE:
            return editPitchBend;
        case 0xC:
            return editProgram;
        case 0xD:
            return editChannelPressure;
        default:
            return editOther;
    }
}

// A missing part stays 0, so "5" gives 5, 0, 0; eventTick later reads a bar or beat below 1 as 1.
EventTimeFields parseTime(const IString& text) {
    EventTimeFields fields{0, 0, 0};
    const char* c = text.c_str();
    fields.bar = leadingNumber(c);
    const char* first = std::strchr(c, ':');
    if (!first) return fields;
    fields.beat = leadingNumber(first + 1);
    const char* second = std::strchr(first + 1, ':');
    if (second) fields.tick = leadingNumber(second + 1);
    return fields;
}

// Positions start at 1, which leaves 0 free for "none". The caller must pass a note-on, as the
// event's own kind is not tested.
std::size_t findNoteOff(const ILinkedSequence<CEvent>& events, std::size_t position) {
    if (position < 1 || position > events.numberOfElements()) return 0;
    const CEvent& note = events.elementAtPosition(position);
    const std::uint8_t channel = note.byteAt(1) & 0x0F;
    const std::uint8_t key = note.byteAt(2);
    for (std::size_t at = position + 1; at <= events.numberOfElements(); ++at)
        if (isNoteOffOf(events.elementAtPosition(at), channel, key)) return at;
    return 0;
}

// An edit position outside the list turns the model to add mode with the given kind. The time
// field is not filled from the event; the caller sets it.
EventEditorModel::EventEditorModel(const ILinkedSequence<CEvent>& events, std::size_t position,
                                   const EventListTimeBase& timeBase, bool editMode, EditKind kind)
    : m_events(events),
      m_position(position),
      m_timeBase(timeBase),
      m_editMode(editMode),
      m_kind(kind) {
    // fillFromEvent divides by the division, so it must be nonzero before anything below runs.
    if (m_timeBase.division == 0) m_timeBase.division = 1;
    setTimeLimits();
    if (editMode && position >= 1 && position <= events.numberOfElements()) {
        m_event = events.elementAtPosition(position);
        m_kind = editKindOf(m_event);
    } else {
        m_editMode = false;
        const NewEventStruct& built = kNewEvents[m_kind < editOther ? m_kind : editNote];
        if (m_kind >= editOther) m_kind = editNote;
        m_event = channelEvent(built.bytes[0], built.bytes[1], built.bytes[2], built.count == 2);
    }
    fillFromEvent();
}

// Takes the largest beat count and the longest beat of the whole map. At division 480, 4/4 with a
// later 3/2 gives 4 beats, and a beat of 480 * 4 / 2 = 960 ticks, so ticks up to 959.
void EventEditorModel::setTimeLimits() {
    const unsigned division = m_timeBase.division;
    const BarMeterStruct first = barMeter(m_timeBase.meterMap, 1, division);
    m_beatMaximum = first.numerator;
    int widestBeat = static_cast<int>(division * 4 / static_cast<unsigned>(first.denominator));
    for (const MeterMapEntry& entry : m_timeBase.meterMap) {
        if (entry.numerator < 1 || entry.denominator < 1) continue;
        m_beatMaximum = std::max(m_beatMaximum, entry.numerator);
        widestBeat = std::max(
            widestBeat, static_cast<int>(division * 4 / static_cast<unsigned>(entry.denominator)));
    }
    m_tickMaximum = std::max(static_cast<int>(division), widestBeat - 1);
}

int EventEditorModel::barMaximum(const EventTimeFields& shown) {
    return std::max(kEditorBarMaximum, shown.bar);
}

void EventEditorModel::fillFromEvent() {
    const std::uint8_t status = m_event.byteAt(1);
    if (m_kind != editOther) channel = (status & 0x0F) + 1;
    const int first = m_event.byteAt(2), second = m_event.byteAt(3);
    switch (m_kind) {
        case editNote:
        case editAftertouch:
            key = first;
            velocity = second;
            break;
        case editController:
            value = first;
            velocity = second;
            break;
        case editPitchBend:
            // The low seven bits come first: bytes 100 and 64 give 64 * 128 + 100 - 8192 = 100.
            value = second * 128 + first - kBendCentre;
            break;
        case editProgram:
        case editChannelPressure:
            value = first;
            break;
        case editOther:
            break;
    }
    if (m_kind != editNote || !m_editMode) return;
    m_noteOffPosition = findNoteOff(m_events, m_position);
    if (m_noteOffPosition == 0) return;  // no note-off yet: apply writes one a beat later
    // Duration beats are quarter notes whatever the meter: 1000 ticks at division 480 become 2
    // beats and 40 ticks, and noteOffTick adds them up the same way.
    const int duration = m_events.elementAtPosition(m_noteOffPosition).time() - m_event.time();
    const int division = static_cast<int>(m_timeBase.division);
    durationBeats = duration / division;
    durationTicks = duration % division;
}

std::uint8_t EventEditorModel::statusFor(std::uint8_t nibble) const {
    const int c = channel < 1 ? 0 : channel > 16 ? 15 : channel - 1;
    return static_cast<std::uint8_t>(nibble | c);
}

// A beat's length follows the meter of its bar: in 6/8 at division 480 it is 240 ticks, so beat 4,
// tick 10 lies 730 ticks past the bar's start. The 64-bit result lets apply test the limit before
// the time is cut to int.
std::uint64_t EventEditorModel::eventTick() const {
    const unsigned division = m_timeBase.division;
    const int bar = time.bar < 1 ? 1 : time.bar;
    const int beat = time.beat < 1 ? 1 : time.beat;
    const int denominator = barMeter(m_timeBase.meterMap, bar, division).denominator;
    const std::uint64_t beatTicks = static_cast<std::uint64_t>(division) * 4 / denominator;
    return barStartTick(m_timeBase.meterMap, bar, division) + (beat - 1) * beatTicks +
           static_cast<std::uint64_t>(time.tick < 0 ? 0 : time.tick);
}

std::uint64_t EventEditorModel::noteOffTick() const {
    const std::uint64_t beats = durationBeats < 0 ? 0 : durationBeats;
    const std::uint64_t ticks = durationTicks < 0 ? 0 : durationTicks;
    return eventTick() + beats * m_timeBase.division + ticks;
}

// Data bytes are clamped, since one above 127 would read as a status byte.
CEvent EventEditorModel::builtEvent() const {
    const auto clamp7 = [](int v) { return v < 0 ? 0 : v > 127 ? 127 : v; };
    CEvent event;
    switch (m_kind) {
        case editNote:
            event = channelEvent(statusFor(0x90), clamp7(key), clamp7(velocity), false);
            break;
        case editAftertouch:
            event = channelEvent(statusFor(0xA0), clamp7(key), clamp7(velocity), false);
            break;
        case editController:
            event = channelEvent(statusFor(0xB0), clamp7(value), clamp7(velocity), false);
            break;
        case editPitchBend: {
            const int bend = value < -kBendCentre      ? 0
                             : value > kBendCentre - 1 ? 16383
                                                       : value + kBendCentre;
            event = channelEvent(statusFor(0xE0), bend % 128, bend / 128, false);
            break;
        }
        case editProgram:
            event = channelEvent(statusFor(0xC0), clamp7(value), 0, true);
            break;
        case editChannelPressure:
            event = channelEvent(statusFor(0xD0), clamp7(value), 0, true);
            break;
        case editOther:
            // The event's own bytes are kept, so the channel field has no effect here.
            event = m_event;
            break;
    }
    // apply refuses a time past the limit before it builds, so it does not write this 0.
    event.setTime(static_cast<int>(eventTick() <= kMaxEventTime ? eventTick() : 0));
    return event;
}

// Writes status 0x8 even where the replaced note-off was a note-on of velocity 0.
CEvent EventEditorModel::builtNoteOff() const {
    const auto clamp7 = [](int v) { return v < 0 ? 0 : v > 127 ? 127 : v; };
    CEvent off = channelEvent(statusFor(0x80), clamp7(key), 0, false);
    off.setTime(static_cast<int>(noteOffTick() <= kMaxEventTime ? noteOffTick() : 0));
    return off;
}

IString EventEditorModel::apply(ITrack& track) {
    if (!track.isAbsolute()) return kTrackNotInEditText;
    const bool note = m_kind == editNote;
    // A note is checked at both ends, since it can start in range and end past it.
    if (eventTick() > kMaxEventTime || (note && noteOffTick() > kMaxEventTime))
        return kEventTooLateText;
    CEvent event = builtEvent();
    CEvent off = builtNoteOff();
    // Nothing below can fail: the positions were found in this list and the times checked.
    if (m_editMode) {
        // The later event goes first: with the note at 5 and its note-off at 9, removing 5 first
        // would move the note-off to 8.
        if (note && m_noteOffPosition != 0)
            track.removeEvent(static_cast<unsigned>(m_noteOffPosition), 0);
        track.removeEvent(static_cast<unsigned>(m_position), 0);
    }
    const int onPosition = track.insertEventAt(event, event.time());
    if (!note) return IString();
    // Negative durations count as 0, so the other branch means equal times.
    if (off.time() > event.time()) {
        track.insertEventAt(off, off.time());
    } else {
        // A note of no length: its note-off right after it, not in front of it nor past
        // the other events of that tick (the end of the track among them).
        track.events().addAtPosition(static_cast<std::size_t>(onPosition) + 1, off);
        // The list was changed directly, not through insertEventAt, so the length is recomputed by
        // hand.
        track.computeLength();
    }
    return IString();
}
