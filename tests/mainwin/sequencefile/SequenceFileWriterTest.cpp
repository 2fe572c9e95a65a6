// Whole sequence files written: what python3-mido finds in them, what survives a save and
// a read, and what a failed save leaves.

#include "mainwin/SequenceFileWriter.hpp"

#include <gtest/gtest.h>

#include "mainwin/SequenceFileReader.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

using namespace seqfiletest;

namespace {

class SequenceFileWriter : public SequenceFileTest {
  protected:
    // Track 1: tempi at 0 and 1920, 3/4 at 0 and 6/8 at 3840, D major at 0 and G major at
    // 3840. Track 2 "Piano": two notes on channel 2. Track 3: empty.
    void SetUp() override {
        SequenceFileTest::SetUp();
        const Bytes file = header(1, 3) +
                           chunk(meta(0x51, "\x07\xA1\x20") + meta(0x58, "\x03\x02\x18\x08") +
                                 meta(0x59, std::string("\x02\x00", 2)) + Bytes{0x8F, 0x00} +
                                 Bytes{0xFF, 0x51, 0x03, 0x06, 0x1A, 0x80} + Bytes{0x8F, 0x00} +
                                 Bytes{0xFF, 0x58, 0x04, 0x06, 0x03, 0x18, 0x08} +
                                 Bytes{0x00, 0xFF, 0x59, 0x02, 0x01, 0x00} + kEnd) +
                           chunk(meta(0x03, "Piano") +
                                 Bytes{0x00, 0x91, 0x3C, 0x40, 0x83, 0x60, 0x3C, 0x00, 0x83, 0x60,
                                       0x3E, 0x50, 0x83, 0x60, 0x81, 0x3E, 0x00} +
                                 kEnd) +
                           chunk(kEnd);
        std::istringstream in = streamOf(file);
        SequenceContents contents;
        ASSERT_EQ(readSequenceFile(in, contents).code, 0);
        installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
        input.tracks = &live.tracks;
        input.header = sequenceHeader;
        input.audio = &live.audio;
        input.keyText = "F+ ";
        input.comments = "Written twice";
        input.copyright = "(c) Nobody";
    }

    std::string listing(const std::string& file) {
        const std::string python = pythonWithMido();
        if (python.empty()) return std::string();
        int status = 0;
        const std::string out = runCommand(
            python + " " KESTRUNE_SOURCE_DIR "/tests/mainwin/sequencefile/mido_listing.py '" +
                file + "' 2>&1",
            status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    }

    LiveSequence live;
    SequenceWriteInput input;
};

}  // namespace

// mido reads what two saves wrote: notes at their absolute ticks, both tempi and meters,
// the key shown at tick 0 and the later key kept, texts once each, every track's chunk.
TEST_F(SequenceFileWriter, MidoReadsEveryEventOnce) {
    const std::string file = path("Two Saves.mid");
    ASSERT_EQ(storeSequenceFile(file, input).code, 0);
    ASSERT_EQ(storeSequenceFile(file, input).code, 0);
    const std::string out = listing(file);
    if (out.empty()) GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing";
    EXPECT_NE(out.find("format 1 tracks 3 division 480"), std::string::npos) << out;
    EXPECT_NE(out.find("2 0 note_on channel=1 note=60 velocity=64"), std::string::npos) << out;
    EXPECT_NE(out.find("2 480 note_on channel=1 note=60 velocity=0"), std::string::npos) << out;
    EXPECT_NE(out.find("2 1440 note_off channel=1 note=62 velocity=0"), std::string::npos) << out;
    EXPECT_NE(out.find("1 0 set_tempo tempo=500000"), std::string::npos) << out;
    EXPECT_NE(out.find("1 1920 set_tempo tempo=400000"), std::string::npos) << out;
    EXPECT_NE(out.find("1 0 time_signature clocks_per_click=24 denominator=4 "
                       "notated_32nd_notes_per_beat=8 numerator=3"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("1 3840 time_signature clocks_per_click=24 denominator=8"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("1 0 key_signature key=F"), std::string::npos) << out;
    EXPECT_NE(out.find("1 3840 key_signature key=G"), std::string::npos) << out;
    EXPECT_EQ(count(out, "key_signature"), 2u) << out;
    EXPECT_EQ(count(out, "text=Written twice"), 1u) << out;
    EXPECT_EQ(count(out, "text=(c) Nobody"), 1u) << out;
    EXPECT_EQ(count(out, "track_name name=Piano"), 1u) << out;
    EXPECT_EQ(count(out, "end_of_track"), 3u) << out;
    // The texts written came out of track 1 again; the key shown stays in it.
    EXPECT_EQ(live.tracks.firstElement()->numberOfEvents(), 6u);
}

// What the program keeps outside the tracks comes back from its file.
TEST_F(SequenceFileWriter, TextsAndSysExComeBack) {
    ILinkedSequence<CEvent> librarian;
    CEvent message;
    message.setKind(kKindSysExF0);
    for (int b : {0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7})
        message.bytes().addAsLast(static_cast<unsigned char>(b));
    librarian.addAsLast(message);
    input.librarian = &librarian;
    const std::string file = path("texts.mid");
    ASSERT_EQ(storeSequenceFile(file, input).code, 0);
    SequenceContents back;
    const SequenceReadResult result = loadSequenceFile(file, back);
    ASSERT_EQ(result.code, 0) << result.message.str();
    EXPECT_EQ(back.comments.str(), "Written twice");
    EXPECT_EQ(back.copyright.str(), "(c) Nobody");
    ASSERT_EQ(back.sysEx.numberOfElements(), 1u);
    EXPECT_TRUE(back.sysEx.firstElement().bytes().numberOfElements() == 6);
    EXPECT_EQ(result.key, -1);
    EXPECT_EQ(back.tracks[0]->endOfTrackTime(), live.tracks.firstElement()->endOfTrackTime());

    // Empty texts are not written at all.
    input.comments = IString();
    input.copyright = IString();
    input.librarian = nullptr;
    ASSERT_EQ(storeSequenceFile(file, input).code, 0);
    SequenceContents plain;
    ASSERT_EQ(loadSequenceFile(file, plain).code, 0);
    EXPECT_EQ(plain.tracks[0]->numberOfEvents(), 6u);
}

// A save that fails leaves the old file as it was and track 1 as it was, whether the
// file or the stream failed; the message names the file.
TEST_F(SequenceFileWriter, FailedSaveChangesNothing) {
    input.keyText = "D+ ";  // the key track 1 holds: nothing of track 1 may change
    const IMidiTrack& conductor = *live.tracks.firstElement();
    const ITrack::EventList before = conductor.events();

    // The temporary file's longer name cannot be made beside this one.
    const std::string file = path(std::string(240, 'a') + ".mid");
    writeFile(file, text("OLD"));
    const SequenceStoreResult result = storeSequenceFile(file, input);
    EXPECT_EQ(result.code, -1);
    EXPECT_EQ(result.message.str(), "Can't save " + file);
    EXPECT_EQ(readFile(file), text("OLD"));

    std::ostream broken(nullptr);
    EXPECT_FALSE(writeSequenceFile(broken, input));
    ASSERT_EQ(conductor.numberOfEvents(), before.numberOfElements());
    for (std::size_t i = 1; i <= before.numberOfElements(); ++i)
        EXPECT_TRUE(conductor.events().elementAtPosition(i) == before.elementAtPosition(i)) << i;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
}

// Every chunk the header announces is written, empty tracks and an empty audio track too.
TEST_F(SequenceFileWriter, EveryAnnouncedChunkIsWritten) {
    for (const char* tag : {"MThd", "KSeq"}) {
        input.header.id = tag;
        std::ostringstream out(std::ios::binary);
        ASSERT_TRUE(writeSequenceFile(out, input)) << tag;
        const std::string bytes = out.str();
        const bool native = IString(tag) == "KSeq";
        EXPECT_EQ(static_cast<unsigned char>(bytes[11]), native ? 4 : 3) << tag;
        EXPECT_EQ(count(bytes, "MTrk"), 3u) << tag;
        EXPECT_EQ(count(bytes, "KAud"), native ? 1u : 0u) << tag;
        SequenceContents back;
        std::istringstream in(bytes, std::ios::binary);
        const SequenceReadResult result = readSequenceFile(in, back);
        EXPECT_EQ(result.code, 0) << tag << ": " << result.message.str();
        EXPECT_EQ(back.tracks.size(), 3u) << tag;
        EXPECT_EQ(back.hasAudioChunk, native) << tag;
    }
}
