#include "editing/DrumPatternFile.hpp"

#include <filesystem>
#include <fstream>
#include <random>

#include "editing/DrumGridConstants.hpp"
#include "tests/editing/rhythm/DrumTestSupport.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

const std::string kHeader = bytesOf({'K', 'D', 'r', 'm', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0});
// One note of velocity 100 at step 1 of row 2, division 480.
const std::string kOneNote =
    kHeader + bytesOf({'M',  'T',  'r',  'k',  0,    0,    0,    12,   0x00, 0x99,
                       0x23, 0x64, 0x77, 0x89, 0x23, 0x40, 0x00, 0xFF, 0x2F, 0x00});

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DrumPatternFileTest : public DrumTest {};

}  // namespace

// The pattern of one note is written as the documented bytes, and read back to the same
// notes and written again byte for byte; a gridless track carries no loop, volume or name.
TEST_F(DrumPatternFileTest, GoldenBytesRoundTrip) {
    DrumGridModel model(7, nullptr);
    model.pattern().setName("kit");
    ASSERT_EQ(model.enterVelocity(2, 2, "100", ""), DrumEntry::entered);
    const std::string written = codeDrumPattern(model.header(), model.pattern());
    EXPECT_EQ(written, kOneNote);
    EXPECT_TRUE(model.pattern().isAbsolute());
    DrumPatternReadStruct read = readDrumPatternBytes(written, 7);
    ASSERT_TRUE(read.message.isEmpty()) << read.message;
    ASSERT_NE(read.track, nullptr);
    EXPECT_EQ(placedEvents(*read.track), placedEvents(model.pattern()));
    EXPECT_EQ(codeDrumPattern(read.header, *read.track), written);
}

// A pattern that names a port, at another division and format, reads and writes back
// byte for byte, its header taken from the file.
TEST_F(DrumPatternFileTest, PortAndHeaderSurviveTheRoundTrip) {
    const std::string file =
        bytesOf({'K', 'D', 'r', 'm', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}) +
        bytesOf({'M',  'T',  'r',  'k',  0,    0,    0,    17,   0x00, 0x99, 0x24, 0x50, 0x17,
                 0x89, 0x24, 0x40, 0x00, 0xFF, 0x20, 0x01, 0x03, 0x00, 0xFF, 0x2F, 0x00});
    DrumPatternReadStruct read = readDrumPatternBytes(file, 3);
    ASSERT_TRUE(read.message.isEmpty()) << read.message;
    EXPECT_EQ(read.header.division, 96);
    EXPECT_EQ(read.header.format, 0);
    EXPECT_EQ(read.track->port(), 3);
    EXPECT_EQ(codeDrumPattern(read.header, *read.track), file);
}

// Hostile files are refused with their message, build no track and leave the sequence's
// System Exclusive list alone.
TEST_F(DrumPatternFileTest, HostileFilesAreRefused) {
    const std::string chunk = kOneNote.substr(14);
    std::string longChunk = kHeader + chunk;
    longChunk[21] = 40;  // the chunk claims 40 bytes, 12 follow
    const std::string sysEx = kHeader + bytesOf({'M', 'T', 'r', 'k', 0, 0, 0, 9, 0x00, 0xF0, 0x02,
                                                 0x01, 0xF7, 0x00, 0xFF, 0x2F, 0x00});
    const std::string damaged =
        kHeader + bytesOf({'M', 'T', 'r', 'k', 0, 0, 0, 6, 0x00, 0x99, 0x23, 0x64, 0x00, 0xFF});
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // the start of it
    } cases[] = {
        {"empty", "", kWrongFileTypeText},
        {"tag", "MThd" + kOneNote.substr(4), kWrongFileTypeText},
        {"header length 7", kOneNote.substr(0, 7) + char(7) + kOneNote.substr(8),
         kInvalidHeaderLengthText},
        {"header length cut", kOneNote.substr(0, 6), kInvalidHeaderLengthText},
        {"tracks 0", kOneNote.substr(0, 11) + char(0) + kOneNote.substr(12), kWrongTrackCountText},
        {"tracks 2", kOneNote.substr(0, 11) + char(2) + kOneNote.substr(12), kWrongTrackCountText},
        {"header only", kHeader, kFailOnReadText},
        {"division cut", kHeader.substr(0, 13), kFailOnReadText},
        {"division 0", kHeader.substr(0, 12) + bytesOf({0, 0}) + chunk, kFailOnReadText},
        {"division 1", kHeader.substr(0, 12) + bytesOf({0, 1}) + chunk, kFailOnReadText},
        {"division 2", kHeader.substr(0, 12) + bytesOf({0, 2}) + chunk, kFailOnReadText},
        {"division 3", kHeader.substr(0, 12) + bytesOf({0, 3}) + chunk, kFailOnReadText},
        {"chunk past the end", longChunk, kFailOnReadText},
        {"damaged events", damaged, kFailOnReadText},
        {"audio chunk", kHeader + "KAud" + chunk.substr(4), kFailOnReadText},
    };
    globalSysExList.removeAll();
    CEvent kept;
    kept.setKind(kKindSysExF0);
    kept.bytes().addAsLast(0xF0);
    globalSysExList.addAsLast(kept);
    for (const auto& c : cases) {
        DrumPatternReadStruct read = readDrumPatternBytes(c.bytes, 5);
        EXPECT_TRUE(read.message.str().starts_with(c.message)) << c.name << ": " << read.message;
        EXPECT_EQ(read.track, nullptr) << c.name;
        EXPECT_EQ(globalSysExList.numberOfElements(), 1u) << c.name;
    }
    // A division of 4 gives a sixteenth of one tick and is read.
    EXPECT_TRUE(
        readDrumPatternBytes(kHeader.substr(0, 12) + bytesOf({0, 4}) + chunk, 5).message.isEmpty());
    // System Exclusive events of a read pattern never reach the sequence's list.
    DrumPatternReadStruct withSysEx = readDrumPatternBytes(sysEx, 5);
    EXPECT_EQ(globalSysExList.numberOfElements(), 1u) << withSysEx.message;
    globalSysExList.removeAll();
}

// Random files, and random chunks behind a valid header, never crash the reader; what it
// takes, it can write.
TEST_F(DrumPatternFileTest, RandomBytesAreReadOrRefused) {
    std::mt19937 random(26);
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        if (round % 2 == 0) bytes = kHeader + "MTrk" + bytesOf({0, 0, 0, int(random() % 48)});
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(random()));
        DrumPatternReadStruct read = readDrumPatternBytes(bytes, 4);
        EXPECT_EQ(read.message.isEmpty(), read.track != nullptr);
        if (read.track) EXPECT_FALSE(codeDrumPattern(read.header, *read.track).empty());
    }
    globalSysExList.removeAll();
}

// A file that cannot be opened names itself.
TEST_F(DrumPatternFileTest, MissingFile) {
    DrumPatternReadStruct read = readDrumPatternFile("/nonexistent/beat.dpf", 2);
    EXPECT_EQ(read.message, "Can't open file: /nonexistent/beat.dpf");
}

// A save replaces the file whole; one that cannot be written leaves the old file and the
// pattern as they were.
TEST_F(DrumPatternFileTest, FailedSaveKeepsTheOldFile) {
    TemporaryDirectory dir;
    const std::string path = dir.file("beat.dpf");
    DrumGridModel model(2, nullptr);
    model.enterVelocity(2, 2, "100", "");
    ASSERT_TRUE(writeDrumPatternFile(path, model.header(), model.pattern()));
    EXPECT_EQ(fileText(path), kOneNote);
    model.enterVelocity(3, 2, "90", "");
    // A directory in the file's place cannot be replaced by a file.
    const std::string taken = dir.file("taken.dpf");
    std::filesystem::create_directory(taken);
    std::filesystem::create_directory(taken + "/inside");
    EXPECT_FALSE(writeDrumPatternFile(taken, model.header(), model.pattern()));
    EXPECT_TRUE(std::filesystem::is_directory(taken + "/inside"));
    EXPECT_FALSE(
        writeDrumPatternFile(dir.file("missing/beat.dpf"), model.header(), model.pattern()));
    EXPECT_EQ(fileText(path), kOneNote);
    EXPECT_EQ(model.pattern().numberOfEvents(), 4u);
    EXPECT_TRUE(model.pattern().isAbsolute());
}

// ".dpf" is added unless the last extension is .dpf in any case; the name keeps its case.
TEST(DrumPatternFileName, ExtensionRules) {
    struct Case {
        const char* chosen;
        const char* saved;
    } cases[] = {{"/music/beat", "/music/beat.dpf"},
                 {"/music/Beat.DPF", "/music/Beat.DPF"},
                 {"/music/beat.dpf", "/music/beat.dpf"},
                 {"/music/beat.Dpf", "/music/beat.Dpf"},
                 {"/music/beat.dpf.bak", "/music/beat.dpf.bak.dpf"},
                 {"/music/beat.dpfx", "/music/beat.dpfx.dpf"},
                 {"/my.dpf/beat", "/my.dpf/beat.dpf"},
                 {"/music/two.beats", "/music/two.beats.dpf"}};
    for (const auto& c : cases) EXPECT_EQ(drumPatternFileName(c.chosen), c.saved) << c.chosen;
}
