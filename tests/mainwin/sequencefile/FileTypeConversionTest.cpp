// File > Convert on the sequence in memory: merge to one track, split by channel, native.

#include "mainwin/FileTypeConversion.hpp"

#include <gtest/gtest.h>

#include "mainwin/SequenceFileReader.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

using namespace seqfiletest;

namespace {

class FileTypeConversion : public SequenceFileTest {
  protected:
    void load(const Bytes& file) {
        std::istringstream in = streamOf(file);
        SequenceContents contents;
        ASSERT_EQ(readSequenceFile(in, contents).code, 0);
        installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
        m_header = sequenceHeader;
    }
    ConversionTargetStruct target() { return {live.tracks, m_header, fileName}; }

    // "status data1 @tick" of every event of a track, in order.
    std::vector<std::string> listing(int track) {
        std::vector<std::string> lines;
        long long time = 0;
        IMidiTrack& t = *live.tracks.elementAtPosition(static_cast<std::size_t>(track));
        for (const CEvent& event : t.events()) {
            time += event.time();
            lines.push_back(
                IString::format("%02X %02X @%lld", event.byteAt(1), event.byteAt(2), time).str());
        }
        return lines;
    }

    LiveSequence live;
    MidiFileHeader m_header;
    IString fileName = "/songs/Tune.KSQ";
};

}  // namespace

// Merging keeps channel messages, System Exclusive and tempo, meter and key events; at one
// tick the tracks' order, and within a track its own order.
TEST_F(FileTypeConversion, Type0MergesStably) {
    load(header(1, 3) +
         chunk(meta(0x03, "Conductor") + meta(0x51, "\x07\xA1\x20") + meta(0x06, "Marker") + kEnd) +
         chunk(Bytes{0x00, 0x90, 0x3C, 0x40, 0x00, 0x3D, 0x40, 0x60, 0x80, 0x3C, 0x00} + kEnd) +
         chunk(Bytes{0x00, 0x91, 0x30, 0x40, 0x00, 0xF7, 0x01, 0x7E, 0x60, 0x81, 0x30, 0x00} +
               kEnd));
    ASSERT_TRUE(convertToType0(target()));
    ASSERT_EQ(live.tracks.numberOfElements(), 1u);
    EXPECT_EQ(listing(1), (std::vector<std::string>{"51 03 @0", "90 3C @0", "90 3D @0", "91 30 @0",
                                                    "F7 01 @0", "80 3C @96", "81 30 @96"}));
    EXPECT_EQ(m_header.format, 0);
    EXPECT_EQ(m_header.tracks, 1);
    EXPECT_EQ(m_header.id.str(), "MThd");
    EXPECT_EQ(fileName.str(), "/songs/Tune.MID");
    EXPECT_EQ(live.tracks.firstElement()->channel(), -1);
}

// Splitting by channel: channels shown as 10, 1 and 2 in that order of first use give
// tracks 2-4; every meta and System Exclusive event goes to track 1, so a marker makes no
// track of its own.
TEST_F(FileTypeConversion, Type1SplitsChannelMessagesByChannel) {
    load(header(0, 1) +
         chunk(meta(0x03, "Song") + meta(0x51, "\x07\xA1\x20") +
               Bytes{0x00, 0x99, 0x24, 0x64, 0x00, 0x90, 0x3C, 0x40} + meta(0x06, "Verse", 0x10) +
               Bytes{0x00, 0x91, 0x30, 0x40, 0x10, 0x89, 0x24, 0x00, 0x00, 0xF7, 0x01,
                     0x7E, 0x20, 0x80, 0x3C, 0x00, 0x83, 0x00, 0xFF, 0x2F, 0x00}));
    fileName = "song.ksq";
    ASSERT_TRUE(convertToType1(target()));
    ASSERT_EQ(live.tracks.numberOfElements(), 4u);
    EXPECT_EQ(live.tracks.elementAtPosition(2)->channel(), 9);
    EXPECT_EQ(live.tracks.elementAtPosition(3)->channel(), 0);
    EXPECT_EQ(live.tracks.elementAtPosition(4)->channel(), 1);
    EXPECT_EQ(listing(1), (std::vector<std::string>{"51 03 @0", "06 05 @16", "F7 01 @32"}));
    EXPECT_EQ(live.tracks.firstElement()->name().str(), "Song");
    EXPECT_EQ(listing(2), (std::vector<std::string>{"99 24 @0", "89 24 @32"}));
    EXPECT_EQ(listing(3), (std::vector<std::string>{"90 3C @0", "80 3C @64"}));
    EXPECT_EQ(listing(4), (std::vector<std::string>{"91 30 @16"}));
    for (int track = 1; track <= 4; ++track)
        EXPECT_EQ(live.tracks.elementAtPosition(static_cast<std::size_t>(track))->endOfTrackTime(),
                  448u)
            << track;
    EXPECT_EQ(m_header.format, 1);
    EXPECT_EQ(m_header.tracks, 4);
    EXPECT_EQ(fileName.str(), "song.mid");
}

// A native sequence only becomes a Standard MIDI one; "KSeq" splits a format 0 sequence
// first; an empty sequence is not converted.
TEST_F(FileTypeConversion, NativeAndEmptySequences) {
    load(header(1, 2, 480, "KSeq") + chunk(kEnd) +
         chunk(Bytes{0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00} + kEnd));
    fileName = "Tune.ksq";
    ASSERT_TRUE(convertToType1(target()));
    EXPECT_EQ(m_header.id.str(), "MThd");
    EXPECT_EQ(live.tracks.numberOfElements(), 2u);
    EXPECT_EQ(fileName.str(), "Tune.ksq");

    load(header(0, 1) + chunk(Bytes{0x00, 0x92, 0x3C, 0x40, 0x60, 0x3C, 0x00} + kEnd));
    fileName = "SONG.MID";
    ASSERT_TRUE(convertToTypeM(target()));
    EXPECT_EQ(m_header.id.str(), "KSeq");
    EXPECT_EQ(m_header.format, 1);
    EXPECT_EQ(live.tracks.numberOfElements(), 2u);
    EXPECT_EQ(fileName.str(), "SONG.KSQ");

    load(header(1, 2) + chunk(kEnd) + chunk(kEnd));
    fileName = "Empty.mid";
    EXPECT_FALSE(checkForValidSequence(live.tracks));
    for (bool (*convert)(ConversionTargetStruct) : {convertToType0, convertToType1, convertToTypeM})
        EXPECT_FALSE(convert(target()));
    EXPECT_EQ(live.tracks.numberOfElements(), 2u);
    EXPECT_EQ(m_header.format, 1);
    EXPECT_EQ(fileName.str(), "Empty.mid");
}

// The items of File > Convert and Track > Merge follow the type.
TEST(ConvertMenuState, FollowsTheType) {
    const struct {
        int format;
        const char* tag;
        bool type0, type1, native, merge;
    } cases[] = {
        {0, "MThd", false, true, true, false},
        {1, "MThd", true, false, true, true},
        {1, "KSeq", true, true, false, true},
        {0, "KSeq", true, true, false, false},
    };
    for (const auto& c : cases) {
        MidiFileHeader header;
        header.format = static_cast<std::uint16_t>(c.format);
        header.id = c.tag;
        const ConvertMenuStateStruct state = convertMenuState(header);
        EXPECT_EQ(state.type0, c.type0) << c.format << c.tag;
        EXPECT_EQ(state.type1, c.type1) << c.format << c.tag;
        EXPECT_EQ(state.typeNative, c.native) << c.format << c.tag;
        EXPECT_EQ(state.merge, c.merge) << c.format << c.tag;
    }
}
