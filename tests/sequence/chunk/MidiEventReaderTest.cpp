#include "sequence/MidiEventReader.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "sequence/ChunkStream.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/WaveImageTable.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"

namespace {

struct ReadAll {
    std::vector<CEvent> events;
    MidiEventReader::Result last = MidiEventReader::Result::end;
    IString problem;
};

ReadAll readAll(const Bytes& data, WaveImageTable* images = nullptr) {
    MidiEventReader reader(data.data(), data.size(), images);
    ReadAll all;
    CEvent event;
    while ((all.last = reader.read(event)) == MidiEventReader::Result::event)
        all.events.push_back(event);
    all.problem = reader.problem();
    return all;
}

}  // namespace

// A status byte left out repeats the last channel status; the event stores it again.
TEST(MidiEventReader, RunningStatusStoresTheStatus) {
    const ReadAll all = readAll({0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40});
    ASSERT_EQ(all.events.size(), 2u);
    EXPECT_EQ(bytesOf(all.events[1]), (Bytes{0x90, 0x3E, 0x40}));
    EXPECT_EQ(all.events[1].kind(), kKindChannel);
    EXPECT_EQ(all.last, MidiEventReader::Result::end);
}

// A data byte where a status is due after a meta event is dropped; its delta goes on to
// the next event and reading goes on with the byte after it.
TEST(MidiEventReader, DataByteAfterMetaIsDroppedAndItsDeltaCarried) {
    const ReadAll all = readAll({0x00, 0xFF, 0x01, 0x00,  // empty text
                                 0x10, 0x3C,              // data byte without a status
                                 0x05, 0x90, 0x3C, 0x40});
    ASSERT_EQ(all.events.size(), 2u);
    EXPECT_EQ(all.events[1].time(), 0x15);
    EXPECT_EQ(bytesOf(all.events[1]), (Bytes{0x90, 0x3C, 0x40}));
}

// System bytes (F1-F6, F8-FE) make empty events that are dropped the same way.
TEST(MidiEventReader, SystemBytesAreDropped) {
    const ReadAll all = readAll({0x02, 0xF8, 0x03, 0xF6, 0x01, 0xC0, 0x05});
    ASSERT_EQ(all.events.size(), 1u);
    EXPECT_EQ(all.events[0].time(), 6);
    EXPECT_EQ(bytesOf(all.events[0]), (Bytes{0xC0, 0x05}));
}

// An F0 System Exclusive event is held without its length; the bytes it took count the
// delta, the status, the length and the data.
TEST(MidiEventReader, SysExF0IsHeldWithoutItsLength) {
    const Bytes data{0x00, 0xF0, 0x05, 0x43, 0x10, 0x4C, 0x00, 0xF7};
    MidiEventReader reader(data.data(), data.size());
    CEvent event;
    ASSERT_EQ(reader.read(event), MidiEventReader::Result::event);
    EXPECT_EQ(event.kind(), kKindSysExF0);
    EXPECT_EQ(bytesOf(event), (Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}));
    EXPECT_EQ(reader.lastEventSize(), 8u);
}

// An F7 event stays in its track, so it keeps its length and is written back valid.
TEST(MidiEventReader, SysExF7KeepsItsLength) {
    const ReadAll all = readAll({0x00, 0xF7, 0x02, 0x43, 0xF7});
    ASSERT_EQ(all.events.size(), 1u);
    EXPECT_EQ(all.events[0].kind(), kKindSysExF7);
    EXPECT_EQ(bytesOf(all.events[0]), (Bytes{0xF7, 0x02, 0x43, 0xF7}));
}

// Data bytes right after a meta or System Exclusive event go on with the running status in
// force, as other programs write them; the reader says so.
TEST(MidiEventReader, RunningStatusGoesOnAcrossMetaAndSysEx) {
    const ReadAll all = readAll({0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x40,
                                 0x00, 0xFF, 0x01, 0x00, 0x10, 0x3C, 0x00});
    ASSERT_EQ(all.events.size(), 5u);
    EXPECT_EQ(bytesOf(all.events[2]), (Bytes{0x90, 0x3E, 0x40}));
    EXPECT_EQ(bytesOf(all.events[4]), (Bytes{0x90, 0x3C, 0x00}));
    EXPECT_EQ(all.events[4].time(), 0x10);
    EXPECT_EQ(all.last, MidiEventReader::Result::end);
    EXPECT_NE(all.problem.str().find("running status"), std::string::npos) << all.problem.str();
}

// Channel messages read the same wherever they stand: with End of Track after them, so
// plenty of bytes follow, every status, delta and cut-off case gives these events, and the
// bytes the events took add up to the reader's place.
TEST(MidiEventReader, ChannelMessagesFollowedByMoreBytes) {
    struct Expected {
        int time;
        Bytes bytes;
    };
    struct Case {
        const char* name;
        Bytes data;
        std::vector<Expected> events;
        const char* problem;  // a part of the reader's note, or "" for none
    };
    const Case cases[] = {
        {"status after a meta, then running",
         {0x00, 0xFF, 0x01, 0x00, 0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40},
         {{0, {0x01, 0x00}}, {0, {0x90, 0x3C, 0x40}}, {0, {0x90, 0x3E, 0x40}}},
         ""},
        {"running status across a meta",
         {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x05, 0x3E, 0x40},
         {{0, {0x90, 0x3C, 0x40}}, {0, {0x01, 0x00}}, {5, {0x90, 0x3E, 0x40}}},
         "running status"},
        {"one data byte, running",
         {0x00, 0xC0, 0x05, 0x01, 0x06, 0x02, 0x07},
         {{0, {0xC0, 0x05}}, {1, {0xC0, 0x06}}, {2, {0xC0, 0x07}}},
         ""},
        {"one data byte before a long delta",
         {0x00, 0xC0, 0x05, 0x81, 0x00, 0x90, 0x3C, 0x40, 0x81, 0x00, 0x3E, 0x40},
         {{0, {0xC0, 0x05}}, {128, {0x90, 0x3C, 0x40}}, {128, {0x90, 0x3E, 0x40}}},
         ""},
        {"second data byte is a status",
         {0x00, 0x90, 0x3C, 0x90, 0x3E, 0x40, 0x00, 0xE0, 0x00, 0xC0, 0x05},
         {{0, {0x90, 0x3E, 0x40}}, {0, {0xC0, 0x05}}},
         "cut off"},
        {"running status with a status in its data",
         {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E, 0xB0, 0x07, 0x64},
         {{0, {0x90, 0x3C, 0x40}}, {0, {0xB0, 0x07, 0x64}}},
         "cut off"},
        {"delta carried past a dropped byte",
         {0x05, 0xF8, 0x03, 0x90, 0x3C, 0x40, 0x02, 0x3E, 0x40},
         {{8, {0x90, 0x3C, 0x40}}, {2, {0x90, 0x3E, 0x40}}},
         ""},
        {"data bytes before any status",
         {0x01, 0x3C, 0x02, 0x40, 0x03, 0xA0, 0x3C, 0x10},
         {{6, {0xA0, 0x3C, 0x10}}},
         ""},
    };
    const Bytes endOfTrack{0x00, 0xFF, 0x2F, 0x00};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes data = c.data + endOfTrack;
        MidiEventReader reader(data.data(), data.size());
        CEvent event;
        std::size_t taken = 0;
        for (const Expected& expected : c.events) {
            ASSERT_EQ(reader.read(event), MidiEventReader::Result::event);
            EXPECT_EQ(event.time(), expected.time);
            EXPECT_EQ(bytesOf(event), expected.bytes);
            taken += reader.lastEventSize();
        }
        ASSERT_EQ(reader.read(event), MidiEventReader::Result::event);
        EXPECT_EQ(bytesOf(event), (Bytes{kMetaEndOfTrack, 0x00}));
        EXPECT_EQ(taken + reader.lastEventSize(), data.size());
        EXPECT_EQ(reader.read(event), MidiEventReader::Result::end);
        EXPECT_GE(MidiEventReader::countEvents(data.data(), data.size()), c.events.size());
        if (*c.problem)
            EXPECT_NE(reader.problem().str().find(c.problem), std::string::npos)
                << reader.problem().str();
        else
            EXPECT_TRUE(reader.problem().isEmpty()) << reader.problem().str();
    }
}

// A status byte where a data byte is due cuts that message off: reading goes on from the
// new status and the rest of the chunk survives; the reader says where.
TEST(MidiEventReader, StatusInsideAMessageStartsTheNextOne) {
    Bytes data{0x00, 0x90, 0x3C, 0x40, 0x00, 0x90, 0xBC, 0x40, 0x00};
    for (int i = 0; i < 100; ++i) data = data + Bytes{0x00, 0x90, 0x3C, 0x40};
    const ReadAll all = readAll(data);
    ASSERT_EQ(all.events.size(), 102u);
    EXPECT_EQ(bytesOf(all.events[1]), (Bytes{0xBC, 0x40, 0x00}));
    EXPECT_EQ(bytesOf(all.events[101]), (Bytes{0x90, 0x3C, 0x40}));
    EXPECT_EQ(all.last, MidiEventReader::Result::end);
    EXPECT_NE(all.problem.str().find("byte 6"), std::string::npos) << all.problem.str();
}

// The count that sizes a track is never below the events read, and exact when nothing
// is dropped.
TEST(MidiEventReader, CountCoversEveryEventRead) {
    const Bytes exact{0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00, 0x00, 0xFF, 0x01, 0x01, 0x41,
                      0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x40, 0x00, 0x90, 0xBC, 0x40, 0x00};
    EXPECT_EQ(MidiEventReader::countEvents(exact.data(), exact.size()),
              readAll(exact).events.size());
    std::mt19937 random(5);
    for (int round = 0; round < 2000; ++round) {
        Bytes data(random() % 200);
        for (auto& b : data)
            b = static_cast<unsigned char>(random() % 3 ? random() % 128 : random());
        EXPECT_GE(MidiEventReader::countEvents(data.data(), data.size()),
                  readAll(data).events.size())
            << "round " << round;
    }
}

// A wave carrier leaves its image in the table and keeps its tag and slot; its length
// field keeps the full length.
TEST(MidiEventReader, WaveCarrierImageGoesToTheTable) {
    WaveImageTable images;
    const Bytes data =
        Bytes{0x00, 0xFF, 0x7F, 0x08} + textBytes("QRZN") + Bytes{3, 0xAA, 0xBB, 0xCC};
    const ReadAll all = readAll(data, &images);
    ASSERT_EQ(all.events.size(), 1u);
    const Bytes head = Bytes{0x7F, 0x08} + textBytes("QRZN") + Bytes{3};
    EXPECT_EQ(bytesOf(all.events[0]), head);
    ASSERT_NE(images.image(3), nullptr);
    EXPECT_EQ(*images.image(3), (Bytes{0xAA, 0xBB, 0xCC}));
}

// A carrier naming a slot beyond the 32 keeps no image anywhere and says so.
TEST(MidiEventReader, WaveCarrierOfABadSlotIsLeftOut) {
    WaveImageTable images;
    const Bytes data = Bytes{0x00, 0xFF, 0x7F, 0x06} + textBytes("QRZN") + Bytes{40, 0xAA};
    const ReadAll all = readAll(data, &images);
    ASSERT_EQ(all.events.size(), 1u);
    EXPECT_FALSE(all.problem.isEmpty());
    for (int slot = 0; slot < WaveImageTable::slotCount; ++slot)
        EXPECT_EQ(images.image(slot), nullptr);
}

// Damaged data stops reading with a reason: a number of more than four bytes, a length
// beyond the chunk, an event cut off.
TEST(MidiEventReader, DamagedDataStopsWithAReason) {
    const struct {
        const char* name;
        Bytes data;
        std::size_t eventsBefore;
    } cases[] = {
        {"five-byte delta", {0x00, 0xC0, 0x01, 0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x01}, 1},
        {"five-byte meta length", {0x00, 0xFF, 0x01, 0x80, 0x80, 0x80, 0x80, 0x00}, 0},
        {"meta longer than the chunk", {0x00, 0xFF, 0x01, 0x10, 0x41}, 0},
        {"sysex longer than the chunk", {0x00, 0xF0, 0x83, 0x00, 0x01}, 0},
        {"delta cut off", {0x00, 0xC0, 0x01, 0x81}, 1},
        {"event cut off after its time", {0x00, 0xC0, 0x01, 0x00}, 1},
        {"note cut off", {0x00, 0x90, 0x3C}, 0},
        {"note cut off after a status inside it", {0x00, 0x90, 0x3C, 0x90, 0x40}, 0},
        {"meta without type", {0x00, 0xFF}, 0},
    };
    for (const auto& c : cases) {
        const ReadAll all = readAll(c.data);
        EXPECT_EQ(all.last, MidiEventReader::Result::damaged) << c.name;
        EXPECT_EQ(all.events.size(), c.eventsBefore) << c.name;
        EXPECT_FALSE(all.problem.isEmpty()) << c.name;
    }
}

// A four-byte number is the largest that is read: 0FFFFFFF.
TEST(MidiEventReader, FourByteDeltaIsRead) {
    const ReadAll all = readAll({0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0x01});
    ASSERT_EQ(all.events.size(), 1u);
    EXPECT_EQ(all.events[0].time(), kMaxEventTime);
}

// Deltas carried over many dropped events never exceed what a four-byte number holds.
TEST(MidiEventReader, CarriedDeltaStaysWritable) {
    Bytes data;
    for (int i = 0; i < 3; ++i) data = data + Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0xF8};
    data = data + Bytes{0x00, 0xC0, 0x01};
    const ReadAll all = readAll(data);
    ASSERT_EQ(all.events.size(), 1u);
    EXPECT_EQ(all.events[0].time(), kMaxEventTime);
}

// Random bytes never crash, never hang and never make more events than there are bytes.
TEST(MidiEventReader, RandomBytesEndSafely) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 3000; ++round) {
        Bytes data(random() % 300);
        for (auto& b : data) b = static_cast<unsigned char>(random());
        const ReadAll all = readAll(data);
        EXPECT_LE(all.events.size(), data.size() / 2) << "round " << round;
        EXPECT_NE(all.last, MidiEventReader::Result::event);
    }
}

namespace {

// A stream that cannot seek (a pipe): the chunk's block grows, and moves, as it is read.
class UnseekableBuffer : public std::streambuf {
  public:
    explicit UnseekableBuffer(const Bytes& bytes) : m_bytes(bytes.begin(), bytes.end()) {
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

  private:
    std::string m_bytes;
};

ChunkBytes chunkBytesOf(const Bytes& data) {
    std::istringstream in = streamOf(data);
    return readChunkData(in, static_cast<std::uint32_t>(data.size()));
}

struct Reading {
    std::vector<CEvent> events;
    std::vector<std::size_t> sizes;
    MidiEventReader::Result last = MidiEventReader::Result::end;
    IString problem;
    std::size_t shared = 0;
};

Reading readWith(MidiEventReader& reader) {
    Reading r;
    CEvent event;
    while ((r.last = reader.read(event)) == MidiEventReader::Result::event) {
        r.events.push_back(event);
        r.sizes.push_back(reader.lastEventSize());
    }
    r.problem = reader.problem();
    r.shared = reader.sharedBytes();
    return r;
}

void expectSameReading(const Reading& got, const Reading& expected) {
    ASSERT_EQ(got.events.size(), expected.events.size());
    for (std::size_t e = 0; e < got.events.size(); ++e) {
        EXPECT_EQ(got.events[e], expected.events[e]) << "event " << e;
        EXPECT_EQ(got.sizes[e], expected.sizes[e]) << "event " << e;
    }
    EXPECT_EQ(got.last, expected.last);
    EXPECT_EQ(got.problem.str(), expected.problem.str());
}

Bytes sysExOf(std::uint32_t length, unsigned char status = 0xF0) {
    Bytes data{0x00, status};
    unsigned char groups[4];
    int count = 0;
    std::uint32_t value = length;
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count-- > 0)
        data.push_back(static_cast<unsigned char>(groups[count] | (count ? 0x80 : 0)));
    for (std::uint32_t i = 0; i + 1 < length; ++i) data.push_back(static_cast<unsigned char>(i));
    if (length) data.push_back(0xF7);
    return data;
}

}  // namespace

// A reader of a chunk's block reads exactly what a reader of the same bytes elsewhere
// reads: events, their sizes, the result and the problem, also where the chunk is damaged.
TEST(MidiEventReader, ReadingFromTheChunkBlockReadsTheSame) {
    const Bytes notes{0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00};
    std::vector<Bytes> chunks = {
        sysExOf(300) + notes + sysExOf(9) + sysExOf(8) + sysExOf(0) + sysExOf(20000),
        notes + sysExOf(40, 0xF7) + Bytes{0x00, 0x3E, 0x40} + sysExOf(200),
        Bytes{0x00, 0xFF, 0x01, 0x0C} + textBytes("a long text.") + sysExOf(50),
        notes + Bytes{0x00, 0xF0, 0x81, 0x00, 0x01, 0x02},  // claims 128, holds 2
        sysExOf(100) + Bytes{0x00, 0xF0, 0x8F, 0x8F, 0x8F, 0x8F, 0x01},
        sysExOf(64) + Bytes{0x00, 0xF0},  // cut off before its length
        {},
    };
    std::mt19937 random(16);
    for (int i = 0; i < 300; ++i) {
        Bytes data = sysExOf(10 + random() % 400) + notes + sysExOf(random() % 30);
        for (int k = 0; k < 4; ++k)
            data[random() % data.size()] = static_cast<unsigned char>(random());
        data.resize(data.size() - random() % 8);
        chunks.push_back(data);
    }
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        SCOPED_TRACE(c);
        const Bytes& data = chunks[c];
        MidiEventReader elsewhere(data.data(), data.size());
        const Reading expected = readWith(elsewhere);
        ChunkBytes chunk = chunkBytesOf(data);
        MidiEventReader inChunk(chunk);
        expectSameReading(readWith(inChunk), expected);
        // Read on as the events need it, in blocks of every size up to a whole event.
        for (std::size_t block : {1, 2, 3, 7, 64, 1000, 0}) {
            SCOPED_TRACE(block);
            // Block 0: the usual size, from a stream that cannot seek.
            UnseekableBuffer pipe(data + Bytes{1, 2, 3});
            std::istringstream seekable = streamOf(data + Bytes{1, 2, 3});  // the next chunk
            std::istream unseekable(&pipe);
            std::istream& in = block ? static_cast<std::istream&>(seekable) : unseekable;
            ChunkBytes filled;
            ChunkFill fill(in, static_cast<std::uint32_t>(data.size()), filled, block);
            MidiEventReader onTheWay(filled, &fill);
            expectSameReading(readWith(onTheWay), expected);
            fill.finish();
            EXPECT_EQ(filled.size(), data.size());
            EXPECT_EQ(in.get(), 1);  // the stream stands at the next chunk
        }
    }
}

// Only F0 System Exclusive events longer than an event holds inside share the block.
TEST(MidiEventReader, LongF0EventsShareTheBlock) {
    const Bytes data = sysExOf(300) + sysExOf(7) + sysExOf(40, 0xF7) +
                       Bytes{0x00, 0xFF, 0x01, 0x0C} + textBytes("a long text.");
    ChunkBytes chunk = chunkBytesOf(data);
    MidiEventReader reader(chunk);
    const Reading r = readWith(reader);
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_TRUE(r.events[0].bytes().isShared());
    for (std::size_t e = 1; e < 4; ++e) EXPECT_FALSE(r.events[e].bytes().isShared()) << e;
    EXPECT_EQ(r.shared, 301u);
}

// A System Exclusive event read from the chunk keeps its bytes when the chunk's owner is
// gone, and an edit changes that event alone.
TEST(MidiEventReader, SharedSysExOutlivesItsChunkAndEditsAlone) {
    const Bytes data = Bytes{0x00, 0x90, 0x3C, 0x40} + sysExOf(5000);
    Bytes expected{0xF0};
    expected.insert(expected.end(), data.end() - 5000, data.end());
    CEvent event, other;
    {
        ChunkBytes chunk = chunkBytesOf(data);
        MidiEventReader reader(chunk);
        ASSERT_EQ(reader.read(event), MidiEventReader::Result::event);
        ASSERT_EQ(reader.read(event), MidiEventReader::Result::event);
        ASSERT_TRUE(event.bytes().isShared());
        other = event;
    }
    EXPECT_EQ(bytesOf(event), expected);
    event.bytes().replaceAtPosition(2, 0x41);
    event.bytes().addAsLast(0x00);
    EXPECT_EQ(bytesOf(other), expected);
    Bytes edited = expected;
    edited[1] = 0x41;
    edited.push_back(0x00);
    EXPECT_EQ(bytesOf(event), edited);
    other.bytes().removeAll();
    EXPECT_EQ(other.numberOfBytes(), 0u);
    EXPECT_EQ(bytesOf(event), edited);
}
