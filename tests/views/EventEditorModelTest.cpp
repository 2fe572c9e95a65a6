#include <gtest/gtest.h>

#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "tests/sequence/EventBuilders.hpp"
#include "views/EventEditorModel.hpp"
#include "views/EventListEdits.hpp"

namespace {

EventListTimeBase fourFour() {
    EventListTimeBase base;
    base.division = 480;
    return base;
}

// A format-0 style track in absolute times: two notes of key 60 on channels 1 and 2, whose
// note-offs come in the other order.
void fillFormatZero(ITrack& track) {
    track.toAbsoluteTimes();
    CEvent onOne = noteOn(0, 60, 100, 0), onTwo = noteOn(0, 60, 90, 1);
    track.insertEventAfterEqual(onOne, 0);  // 1
    track.insertEventAfterEqual(onTwo, 0);  // 2
    CEvent offTwo = makeEvent(0, kKindChannel, {0x81, 60, 0});
    track.insertEventAfterEqual(offTwo, 240);  // 3
    CEvent offOne = makeEvent(0, kKindChannel, {0x90, 60, 0});
    track.insertEventAfterEqual(offOne, 960);  // 4
    CEvent end = makeEvent(0, kKindMeta, {0x2F, 0x00});
    track.insertEventAfterEqual(end, 1920);  // 5
}

}  // namespace

// Each kind shows its bytes in the fields and writes them back from them; bend is
// second x 128 + first - 8192; program and pressure keep two bytes.
TEST(EventEditorModel, FieldsAndBytesPerKind) {
    struct Case {
        std::vector<int> bytes;
        EditKind kind;
        int channel, key, value, velocity;
        int newValue;  // written to the kind's main field before building
        std::vector<int> built;
    } cases[] = {
        {{0x93, 62, 70}, editNote, 4, 62, 64, 70, 65, {0x93, 65, 70}},
        {{0xA1, 50, 20}, editAftertouch, 2, 50, 64, 20, 51, {0xA1, 51, 20}},
        {{0xB2, 7, 99}, editController, 3, 64, 7, 99, 10, {0xB2, 10, 99}},
        {{0xE0, 0, 64}, editPitchBend, 1, 64, 0, 64, -8192, {0xE0, 0, 0}},
        {{0xE5, 1, 2}, editPitchBend, 6, 64, 2 * 128 + 1 - 8192, 64, 8191, {0xE5, 127, 127}},
        {{0xC9, 12}, editProgram, 10, 64, 12, 64, 13, {0xC9, 13}},
        {{0xDF, 40}, editChannelPressure, 16, 64, 40, 64, 41, {0xDF, 41}},
    };
    for (const Case& c : cases) {
        ILinkedSequence<CEvent> events;
        CEvent::Bytes bytes;
        for (int b : c.bytes) bytes.addAsLast(static_cast<unsigned char>(b));
        events.addAsLast(CEvent(0, static_cast<char>(kKindChannel), bytes));
        EventEditorModel model(events, 1, fourFour(), true, editNote);
        SCOPED_TRACE(c.bytes[0]);
        EXPECT_EQ(model.kind(), c.kind);
        EXPECT_EQ(model.channel, c.channel);
        EXPECT_EQ(model.key, c.key);
        EXPECT_EQ(model.value, c.value);
        EXPECT_EQ(model.velocity, c.velocity);
        (c.kind == editNote || c.kind == editAftertouch ? model.key : model.value) = c.newValue;
        EXPECT_EQ(eventBytes(model.builtEvent()), c.built);
    }
}

// A meta event keeps its bytes; only its time follows the fields.
TEST(EventEditorModel, OtherEventsKeepTheirBytes) {
    IMidiTrack track(2, nullptr, nullptr);
    track.toAbsoluteTimes();
    CEvent tempo = tempoEvent(0);
    track.insertEventAt(tempo, 0);
    EventEditorModel model(track.events(), 1, fourFour(), true, editNote);
    EXPECT_EQ(model.kind(), editOther);
    model.time = {2, 3, 7};
    EXPECT_TRUE(model.apply(track).isEmpty());
    EXPECT_EQ(eventBytes(track.events().elementAtPosition(1)), eventBytes(tempo));
    EXPECT_EQ(track.events().elementAtPosition(1).time(), 1920 + 960 + 7);
}

// New events start centred: a note E5 (64) velocity 64 lasting one beat, bend value 0.
TEST(EventEditorModel, AddModeStartsAtTheKindsDefaults) {
    ILinkedSequence<CEvent> none;
    EventEditorModel note(none, 0, fourFour(), false, editNote);
    EXPECT_EQ(note.key, 64);
    EXPECT_EQ(note.velocity, 64);
    EXPECT_EQ(note.durationBeats, 1);
    EXPECT_EQ(note.durationTicks, 0);
    EventEditorModel bend(none, 0, fourFour(), false, editPitchBend);
    EXPECT_EQ(bend.value, 0);
    EXPECT_EQ(eventBytes(bend.builtEvent()), (std::vector<int>{0xE0, 0, 64}));
}

// Both forms of a time text read; trailing blanks are ignored.
TEST(EventEditorModel, ParseTimeReadsBothForms) {
    const EventTimeFields list = parseTime("05:02:010   ");
    EXPECT_EQ(std::vector<int>({list.bar, list.beat, list.tick}), (std::vector<int>{5, 2, 10}));
    const EventTimeFields add = parseTime("001:01:000");
    EXPECT_EQ(std::vector<int>({add.bar, add.beat, add.tick}), (std::vector<int>{1, 1, 0}));
    const EventTimeFields wide = parseTime("100:01:010   ");
    EXPECT_EQ(wide.bar, 100);
}

// The note-off of a note matches its channel as well as its key.
TEST(EventEditorModel, NoteOffSearchMatchesChannelAndKey) {
    ITrack track(1);
    fillFormatZero(track);
    EXPECT_EQ(findNoteOff(track.events(), 1), 4u);
    EXPECT_EQ(findNoteOff(track.events(), 2), 3u);
    EventEditorModel first(track.events(), 1, fourFour(), true, editNote);
    EXPECT_EQ(first.durationBeats, 2);
    EXPECT_EQ(first.durationTicks, 0);
}

// Editing a note replaces its own note-off, with the new key, status 0x80 and velocity 0,
// right after a note-on of no length; the other channel's note stays whole.
TEST(EventEditorModel, ApplyReplacesTheNoteAndItsOwnNoteOff) {
    ITrack track(1);
    fillFormatZero(track);
    EventEditorModel model(track.events(), 1, fourFour(), true, editNote);
    model.time = {1, 1, 0};
    model.key = 62;
    model.velocity = 80;
    model.durationBeats = 0;
    model.durationTicks = 0;
    ASSERT_TRUE(model.apply(track).isEmpty());
    std::vector<std::vector<int>> bytes;
    for (const CEvent& e : track.events()) bytes.push_back(eventBytes(e));
    EXPECT_EQ(bytes,
              (std::vector<std::vector<int>>{
                  {0x90, 62, 80}, {0x80, 62, 0}, {0x91, 60, 90}, {0x81, 60, 0}, {0x2F, 0x00}}));
}

// A note without a note-off gets one a beat later; nothing else goes.
TEST(EventEditorModel, NoteWithoutNoteOffGetsOne) {
    ITrack track(1);
    track.toAbsoluteTimes();
    CEvent note = noteOn(0, 60, 100, 0), other = makeEvent(0, kKindChannel, {0x81, 60, 0});
    track.insertEventAt(note, 0);
    track.insertEventAt(other, 100);
    EventEditorModel model(track.events(), 1, fourFour(), true, editNote);
    EXPECT_EQ(model.durationBeats, 1);
    ASSERT_TRUE(model.apply(track).isEmpty());
    ASSERT_EQ(track.numberOfEvents(), 3u);
    EXPECT_EQ(eventBytes(track.events().elementAtPosition(2)), (std::vector<int>{0x81, 60, 0}));
    EXPECT_EQ(eventBytes(track.events().elementAtPosition(3)), (std::vector<int>{0x80, 60, 0}));
    EXPECT_EQ(track.events().elementAtPosition(3).time(), 480);
}

// A time beyond what a track holds is refused with a message and changes nothing.
TEST(EventEditorModel, TooLateATimeChangesNothing) {
    ITrack track(1);
    fillFormatZero(track);
    const std::vector<int> before = eventTimes(track);
    EventListTimeBase wide = fourFour();
    wide.division = 65535;
    EventEditorModel late(track.events(), 1, wide, true, editNote);
    late.time = {999, 1, 0};
    late.durationBeats = 999;
    ASSERT_GT(late.noteOffTick(), static_cast<std::uint64_t>(kMaxEventTime));
    EXPECT_FALSE(late.apply(track).isEmpty());
    EXPECT_EQ(eventTimes(track), before);
    EXPECT_EQ(track.numberOfEvents(), 5u);
}

// Delete takes the note-on with its own channel's note-off; one without a note-off alone.
TEST(EventListEdits, DeleteRemovesTheNoteWithItsOwnNoteOff) {
    IMidiTrack track(1, nullptr, nullptr);
    fillFormatZero(track);
    track.toDeltaTimes();
    ASSERT_TRUE(deleteListedEvent(track, 2));
    track.toAbsoluteTimes();
    std::vector<std::vector<int>> bytes;
    for (const CEvent& e : track.events()) bytes.push_back(eventBytes(e));
    EXPECT_EQ(bytes, (std::vector<std::vector<int>>{{0x90, 60, 100}, {0x90, 60, 0}, {0x2F, 0x00}}));
    EXPECT_EQ(eventTimes(track), (std::vector<int>{0, 960, 1920}));
    track.toDeltaTimes();
    EXPECT_FALSE(deleteListedEvent(track, 9));
    EXPECT_FALSE(track.playbackList().isEmpty());
}
