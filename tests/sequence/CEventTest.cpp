#include "sequence/CEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sequence/EventBuilders.hpp"

namespace {

MidiMessageStruct message(int status, int data1 = 0, int data2 = 0, int time = 0) {
    MidiMessageStruct m;
    m.status = static_cast<std::uint8_t>(status);
    m.data1 = static_cast<std::uint8_t>(data1);
    m.data2 = static_cast<std::uint8_t>(data2);
    m.time = time;
    return m;
}

struct DescribedStruct {
    std::string time, count, type, channel, data;
};

DescribedStruct describe(const CEvent& event) {
    IString time, count, type("unset"), channel("unset"), data;
    event.describe(0, time, count, type, channel, data);
    return {time.str(), count.str(), type.str(), channel.str(), data.str()};
}

CEvent textEvent(unsigned char type, const std::string& text) {
    CEvent event;
    event.setKind(kKindMeta);
    event.bytes().addAsLast(type);
    if (text.size() > 127)
        event.bytes().addAsLast(static_cast<unsigned char>(0x80 | (text.size() >> 7)));
    event.bytes().addAsLast(static_cast<unsigned char>(text.size() & 0x7F));
    for (char c : text) event.bytes().addAsLast(static_cast<unsigned char>(c));
    return event;
}

}  // namespace

// A new event has no bytes, time 0 and kind 4.
TEST(CEventConstruction, NewEventIsEmpty) {
    CEvent event;
    EXPECT_EQ(event.numberOfBytes(), 0u);
    EXPECT_EQ(event.time(), 0);
    EXPECT_EQ(event.kind(), kKindEmpty);
}

// Equality compares time, kind and every byte; a copy is equal and independent.
TEST(CEventConstruction, CopiesCompareEqualAndStayIndependent) {
    CEvent original = makeEvent(10, kKindChannel, {0x90, 60, 100});
    CEvent copy(original);
    EXPECT_EQ(copy, original);
    copy.bytes().elementAtPosition(3) = 0;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.byteAt(3), 100);
    EXPECT_NE(makeEvent(11, kKindChannel, {0x90, 60, 100}), original);
    EXPECT_NE(makeEvent(10, kKindMeta, {0x90, 60, 100}), original);
    EXPECT_NE(makeEvent(10, kKindChannel, {0x90, 60}), original);
}

// Assigning an event to itself leaves it unchanged, also for bytes stored on the heap.
TEST(CEventConstruction, SelfAssignmentKeepsEvent) {
    CEvent event = textEvent(kMetaText, std::string(40, 'x'));
    const CEvent before = event;
    CEvent& alias = event;
    event = alias;
    EXPECT_EQ(event, before);
    EXPECT_TRUE(event == event);
}

// Assignment replaces the bytes rather than adding to them.
TEST(CEventConstruction, AssignmentReplacesBytes) {
    CEvent target = textEvent(kMetaText, std::string(30, 'y'));
    target = makeEvent(5, kKindChannel, {0xC0, 7});
    EXPECT_EQ(eventBytes(target), (std::vector<int>{0xC0, 7}));
    EXPECT_EQ(target.time(), 5);
}

// clear removes the bytes and makes the event empty at time 0.
TEST(CEventConstruction, ClearEmpties) {
    CEvent event = makeEvent(99, kKindChannel, {0x90, 60, 100});
    event.clear();
    EXPECT_EQ(event, CEvent());
}

// An event of a 3-byte channel message needs no heap block beside the list's own slot.
TEST(CEventConstruction, FitsInThirtyTwoBytes) {
    EXPECT_LE(sizeof(CEvent), 32u);
}

// setFromMessage builds channel messages with and without running status; the result
// counts the message bytes used.
TEST(CEventSetFromMessage, BuildsChannelMessages) {
    const struct {
        int rememberedStatus;  // 0: none
        MidiMessageStruct message;
        std::vector<int> bytes;
        int used;
    } cases[] = {
        {0, message(0xC5, 10), {0xC5, 0x0A}, 2},
        {0, message(0x92, 0x40, 0x7F), {0x92, 0x40, 0x7F}, 3},
        {0x92, message(0x40, 0x30), {0x92, 0x40, 0x30}, 2},
        {0xC3, message(0x05), {0xC3, 0x05}, 1},
        {0xE0, message(0xD1, 0x22), {0xD1, 0x22}, 2},
    };
    for (const auto& c : cases) {
        RunningStatus status;
        status.status = static_cast<std::uint8_t>(c.rememberedStatus);
        CEvent event;
        EXPECT_EQ(event.setFromMessage(c.message, status), c.used);
        EXPECT_EQ(eventBytes(event), c.bytes);
        EXPECT_EQ(event.kind(), kKindChannel);
    }
}

// The message's time becomes the event's; the status is remembered by the caller's record.
TEST(CEventSetFromMessage, KeepsTimeAndRemembersStatus) {
    RunningStatus status;
    CEvent first;
    first.setFromMessage(message(0x93, 60, 1, 1234), status);
    EXPECT_EQ(first.time(), 1234);
    EXPECT_EQ(status.status, 0x93);
    EXPECT_FALSE(status.used);
    CEvent second;
    EXPECT_EQ(second.setFromMessage(message(62, 2), status), 2);
    EXPECT_TRUE(status.used);
    EXPECT_EQ(eventBytes(second), (std::vector<int>{0x93, 62, 2}));
}

// Two readers with records of their own do not see each other's running status.
TEST(CEventSetFromMessage, RunningStatusBelongsToTheCaller) {
    RunningStatus a, b;
    CEvent scratch;
    scratch.setFromMessage(message(0x90, 60, 100), a);
    CEvent event;
    EXPECT_EQ(event.setFromMessage(message(0x40, 0x30), b), 1);
    EXPECT_EQ(event, CEvent());
}

// Nothing is built for system messages, for data without a status, or for a status byte
// where a data byte is due; the event stays as it was and the result is 1.
TEST(CEventSetFromMessage, RefusesWhatIsNoChannelMessage) {
    const struct {
        int rememberedStatus;
        MidiMessageStruct message;
    } cases[] = {{0, message(0xF8)},
                 {0, message(0x40, 1)},
                 {0xF2, message(0x10, 1)},
                 {0, message(0x90, 0x80, 1)},
                 {0, message(0x90, 1, 0xF8)}};
    for (const auto& c : cases) {
        RunningStatus status;
        status.status = static_cast<std::uint8_t>(c.rememberedStatus);
        CEvent event;
        EXPECT_EQ(event.setFromMessage(c.message, status), 1);
        EXPECT_EQ(event, CEvent());
    }
}

// setChannel changes only the low nibble of channel messages.
TEST(CEventSetChannel, ChangesChannelMessagesOnly) {
    CEvent note = makeEvent(0, kKindChannel, {0x93, 60, 100});
    note.setChannel(9);
    EXPECT_EQ(note.byteAt(1), 0x99);
    note.setChannel(16);
    EXPECT_EQ(note.byteAt(1), 0x99);
    CEvent meta = makeEvent(0, kKindMeta, {0x51, 3, 7, 0xA1, 0x20});
    meta.setChannel(2);
    EXPECT_EQ(meta.byteAt(1), 0x51);
}

// Transposing a key signature walks the key circle; six flats count as six sharps, and
// seven sharps or flats as their enharmonic keys.
TEST(CEventTranspose, KeySignatureFollowsCircle) {
    const struct {
        int key, semitones, result;
    } cases[] = {{-3, 2, -1}, {0, -1, 5}, {-6, 2, -4}, {7, 1, 2},   {-7, 1, 0},
                 {7, 0, -5},  {-7, 0, 5}, {5, 12, 5},  {0, -12, 0}, {2, 7, 3}};
    for (const auto& c : cases) {
        CEvent key = makeEvent(0, kKindMeta, {0x59, 0x02, c.key & 0xFF, 1});
        key.transpose(c.semitones);
        EXPECT_EQ(static_cast<signed char>(key.byteAt(3)), c.result)
            << c.key << " by " << c.semitones;
        EXPECT_EQ(key.byteAt(4), 1);
    }
}

// Transposed notes fold back into 0-127 by octaves; other events are not changed.
TEST(CEventTranspose, NotesStayInRange) {
    const struct {
        int status, note, semitones, result;
    } cases[] = {{0x90, 125, 7, 120}, {0x80, 3, -5, 10}, {0x91, 60, 12, 72},
                 {0x90, 0, -12, 0},   {0xB0, 60, 5, 60}, {0xA0, 60, 5, 60}};
    for (const auto& c : cases) {
        CEvent event = makeEvent(0, kKindChannel, {c.status, c.note, 64});
        event.transpose(c.semitones);
        EXPECT_EQ(event.byteAt(2), c.result);
    }
    CEvent text = textEvent(kMetaText, "abc");
    const CEvent before = text;
    text.transpose(3);
    EXPECT_EQ(text, before);
}

// A note-on of velocity 0 is described as a note-off, its note as a name.
TEST(CEventDescribe, VelocityZeroNoteOnIsNoteOff) {
    const auto d = describe(makeEvent(960, kKindChannel, {0x90, 48, 0}));
    EXPECT_EQ(d.type, "Note Off");
    EXPECT_EQ(d.data, "0x90 C4 0x00 ");
    EXPECT_EQ(d.time, "960");
    EXPECT_EQ(d.count, "3");
    EXPECT_EQ(d.channel, "1");
}

// Channel messages are named by the status's high nibble, channels shown from 1.
TEST(CEventDescribe, ChannelMessageTypes) {
    const struct {
        std::vector<int> bytes;
        const char* type;
        const char* channel;
        const char* data;
    } cases[] = {
        {{0x9F, 60, 1}, "Note On", "16", "0x9F C5 0x01 "},
        {{0x81, 61, 64}, "Note Off", "2", "0x81 C#5 0x40 "},
        {{0xA0, 1, 2}, "Aftertouch", "1", "0xA0 0x01 0x02 "},
        {{0xB2, 7, 100}, "Controller", "3", "0xB2 0x07 0x64 "},
        {{0xC0, 5}, "Program", "1", "0xC0 0x05 "},
        {{0xD0, 5}, "Channel pressure", "1", "0xD0 0x05 "},
        {{0xE0, 0, 0x40}, "Pitchbend", "1", "0xE0 0x00 0x40 "},
        {{0x70, 1}, "Unknown event", "1", "0x70 0x01 "},
        {{0x90}, "Note Off", "1", ""},
    };
    for (const auto& c : cases) {
        CEvent event;
        event.setKind(kKindChannel);
        for (int b : c.bytes) event.bytes().addAsLast(static_cast<unsigned char>(b));
        const auto d = describe(event);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.channel, c.channel);
        EXPECT_EQ(d.data, c.data);
    }
}

// Text metas show their characters, whatever the length field's size; others show hex.
TEST(CEventDescribe, MetaEvents) {
    const std::string twenty = "Twenty characters !!";
    auto d = describe(textEvent(kMetaText, twenty));
    EXPECT_EQ(d.type, "Text");
    EXPECT_EQ(d.data, twenty);
    EXPECT_EQ(d.channel, "unset");

    const std::string long_text(200, 'L');
    EXPECT_EQ(describe(textEvent(kMetaTrackName, long_text)).data, long_text);

    d = describe(makeEvent(0, kKindMeta, {0x51, 0x03, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(d.type, "Tempo change");
    EXPECT_EQ(d.data, "0x51 0x03 0x07 0xA1 0x20 ");
    EXPECT_EQ(describe(makeEvent(0, kKindMeta, {0x2F, 0x00})).type, "End of track");
    EXPECT_EQ(describe(makeEvent(0, kKindMeta, {0x21, 0x01, 0x00})).type, "Unknown meta event");
}

// The count of a System Exclusive event is the bytes after its status, with or without
// a stored length, and every stored byte is shown.
TEST(CEventDescribe, SysExCountsBytesAfterStatus) {
    auto d = describe(makeEvent(0, kKindSysExF0, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}));
    EXPECT_EQ(d.count, "5");
    EXPECT_EQ(d.data, "0xF0 0x43 0x10 0x4C 0x00 0xF7 ");
    EXPECT_EQ(d.type, "unset");
    d = describe(makeEvent(0, kKindSysExF7, {0xF7, 0x02, 0x43, 0xF7}));
    EXPECT_EQ(d.count, "3");
}

// The data text is appended to; an empty event sets time and count only.
TEST(CEventDescribe, AppendsDataAndLeavesUnsetTexts) {
    IString time, count, type("keep"), channel("keep"), data("before ");
    makeEvent(0, kKindChannel, {0xC0, 1}).describe(5, time, count, type, channel, data);
    EXPECT_EQ(data, "before 0xC0 0x01 ");
    CEvent empty;
    empty.setTime(-1);
    type = "keep";
    empty.describe(0, time, count, type, channel, data);
    EXPECT_EQ(time, "4294967295");
    EXPECT_EQ(count, "0");
    EXPECT_EQ(type, "keep");
}

// A byte's hex text is two upper-case digits.
TEST(CEventDescribe, HexText) {
    EXPECT_EQ(hexText(0), "00");
    EXPECT_EQ(hexText(144), "90");
    EXPECT_EQ(hexText(0xAB), "AB");
}
