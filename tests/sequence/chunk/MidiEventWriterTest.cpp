#include "sequence/MidiEventWriter.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "sequence/MidiEventReader.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/WaveImageTable.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"

namespace {

Bytes written(std::initializer_list<CEvent> events, const WaveImageTable* images = nullptr) {
    MidiEventWriter writer(images);
    for (const CEvent& event : events) writer.write(event);
    return writer.take();
}

}  // namespace

// Two notes of one status at delta 0 are coded 00 90 3C 40 00 3E 40; after a meta event
// the next note writes its status again.
TEST(MidiEventWriter, RunningStatusLeavesTheRepeatedStatusOut) {
    EXPECT_EQ(written({eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}),
                       eventOf(0, kKindChannel, {0x90, 0x3E, 0x40})}),
              (Bytes{0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40}));
    EXPECT_EQ(
        written({eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}), eventOf(0, kKindMeta, {0x01, 0x00}),
                 eventOf(0, kKindChannel, {0x90, 0x3E, 0x40})}),
        (Bytes{0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x90, 0x3E, 0x40}));
}

// An empty event is never written; its delta goes to the next event.
TEST(MidiEventWriter, EmptyEventIsNotWrittenAndItsDeltaCarried) {
    EXPECT_EQ(written({eventOf(100, kKindEmpty, {}), eventOf(28, kKindChannel, {0xC0, 0x05})}),
              (Bytes{0x81, 0x00, 0xC0, 0x05}));
}

// A list of absolute times is coded as deltas, an empty event's share carried on too, and
// gives the bytes of the same list in delta times.
TEST(MidiEventWriter, AbsoluteTimesAreWrittenAsDeltas) {
    const auto listOf = [](std::initializer_list<CEvent> events) {
        ISequence<CEvent> list;
        for (const CEvent& event : events) list.addAsLast(event);
        return list;
    };
    const Bytes expected{0x00, 0x90, 0x3C, 0x40, 0x60, 0x3E, 0x40, 0x00,
                         0x40, 0x40, 0x83, 0x00, 0x80, 0x3C, 0x00};
    const ISequence<CEvent> absolute =
        listOf({eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}),
                eventOf(96, kKindChannel, {0x90, 0x3E, 0x40}),
                eventOf(96, kKindChannel, {0x90, 0x40, 0x40}), eventOf(200, kKindEmpty, {}),
                eventOf(480, kKindChannel, {0x80, 0x3C, 0x00})});
    const ISequence<CEvent> deltas =
        listOf({eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}),
                eventOf(96, kKindChannel, {0x90, 0x3E, 0x40}),
                eventOf(0, kKindChannel, {0x90, 0x40, 0x40}), eventOf(104, kKindEmpty, {}),
                eventOf(280, kKindChannel, {0x80, 0x3C, 0x00})});
    for (const auto& [events, isAbsolute] :
         {std::pair{&absolute, true}, std::pair{&deltas, false}}) {
        MidiEventWriter writer;
        writer.writeAll(*events, isAbsolute);
        EXPECT_EQ(writer.ticksWritten(), 480u) << isAbsolute;
        EXPECT_EQ(writer.take(), expected) << isAbsolute;
    }
}

// System Exclusive events keep their length or get one: an F0 event holds the message
// alone and gets its length; an F7 event holding its length is written as held, one
// without gets it.
TEST(MidiEventWriter, SysExLengthIsAlwaysWritten) {
    const struct {
        const char* name;
        CEvent event;
        Bytes expected;
    } cases[] = {
        {"F0 as read",
         eventOf(0, kKindSysExF0, {0xF0, 0x43, 0x10, 0xF7}),
         {0x00, 0xF0, 0x03, 0x43, 0x10, 0xF7}},
        {"F0 whose first data byte looks like a length",
         eventOf(0, kKindSysExF0, {0xF0, 0x01, 0xE0}),
         {0x00, 0xF0, 0x02, 0x01, 0xE0}},
        {"F7 without length",
         eventOf(0, kKindSysExF7, {0xF7, 0x43, 0xF7}),
         {0x00, 0xF7, 0x02, 0x43, 0xF7}},
        {"F7 with length",
         eventOf(0, kKindSysExF7, {0xF7, 0x02, 0x43, 0xF7}),
         {0x00, 0xF7, 0x02, 0x43, 0xF7}},
        {"F7 alone", eventOf(0, kKindSysExF7, {0xF7}), {0x00, 0xF7, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(written({c.event}), c.expected) << c.name;
}

// A meta event's length is the number of data bytes written, whatever its length field says.
TEST(MidiEventWriter, MetaLengthMatchesItsData) {
    EXPECT_EQ(written({eventOf(0, kKindMeta, {0x01, 0x05, 'a', 'b'})}),
              (Bytes{0x00, 0xFF, 0x01, 0x02, 'a', 'b'}));
    EXPECT_EQ(written({eventOf(0, kKindMeta, {0x2F})}), (Bytes{0x00, 0xFF, 0x2F, 0x00}));
}

// A channel message always has its data-byte count and no stray high bit.
TEST(MidiEventWriter, ChannelMessageKeepsItsFraming) {
    EXPECT_EQ(written({eventOf(0, kKindChannel, {0x90, 0x3C})}), (Bytes{0x00, 0x90, 0x3C, 0x00}));
    EXPECT_EQ(written({eventOf(0, kKindChannel, {0xC0, 0x85, 0x01})}), (Bytes{0x00, 0xC0, 0x05}));
    EXPECT_EQ(
        written({eventOf(5, kKindChannel, {0x40, 0x01}), eventOf(1, kKindChannel, {0xC0, 0x01})}),
        (Bytes{0x06, 0xC0, 0x01}));
}

// A carrier read from a file gets its image back from the table; the bytes are the file's.
TEST(MidiEventWriter, WaveCarrierGetsItsImageBack) {
    const Bytes original =
        Bytes{0x00, 0xFF, 0x7F, 0x08} + textBytes("QRZN") + Bytes{3, 0xAA, 0xBB, 0xCC};
    WaveImageTable images;
    MidiEventReader reader(original.data(), original.size(), &images);
    CEvent carrier;
    ASSERT_EQ(reader.read(carrier), MidiEventReader::Result::event);
    EXPECT_EQ(written({carrier}, &images), original);
    // Without its image the carrier is still a valid event of five data bytes.
    const Bytes headOnly = Bytes{0x00, 0xFF, 0x7F, 0x05} + textBytes("QRZN") + Bytes{3};
    EXPECT_EQ(written({carrier}), headOnly);
}

// Read and written again, a chunk's events give the same bytes.
TEST(MidiEventWriter, ReadThenWriteGivesTheSameBytes) {
    const Bytes original{0x00, 0xFF, 0x03, 0x02, 'A',  'b',  0x00, 0xB0, 0x07, 0x64, 0x10, 0x0A,
                         0x40, 0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x3C, 0x00, 0x00, 0xF7, 0x01,
                         0xF7, 0x00, 0xE0, 0x00, 0x40, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    MidiEventReader reader(original.data(), original.size());
    MidiEventWriter writer;
    CEvent event;
    while (reader.read(event) == MidiEventReader::Result::event) writer.write(event);
    EXPECT_EQ(writer.bytesWritten(), original.size());
    EXPECT_EQ(writer.take(), original);
}
