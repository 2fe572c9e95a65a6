// Whole sequence files read into a sequence of their own: files other programs wrote,
// hostile headers, and a refusal that leaves the sequence shown as it was.

#include "mainwin/SequenceFileReader.hpp"

#include <gtest/gtest.h>

#include <random>

#include "sequence/MidiTables.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

using namespace seqfiletest;

namespace {

// Runs on the shared fixture, so the checks on the comments text and the System Exclusive list
// start from a reset state and leave nothing behind for the next test.
class SequenceFileReader : public SequenceFileTest {};

// Reads from memory instead of a file on disk. Only `into` receives what was read; nothing reaches
// the program-wide objects until a test calls installSequence.
SequenceReadResult readBytes(const Bytes& file, SequenceContents& into) {
    std::istringstream in = streamOf(file);
    return readSequenceFile(in, into);
}

// Searching backwards from position 0 can match only at the very start. An empty prefix matches
// every text, so the rows of accepted files, which give "", do not constrain the message.
bool startsWith(const IString& text, const std::string& prefix) {
    return text.str().rfind(prefix, 0) == 0;
}

}  // namespace

// Files that other programs wrote: the tracks read, or the refusal named.
TEST_F(SequenceFileReader, FilesOfOtherPrograms) {
    const std::filesystem::path dir = std::filesystem::path(KESTRUNE_TESTDATA_DIR) / "midi-fq";
    // The sample files are optional, so their absence skips the test instead of failing it.
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << dir << " is missing: the files of other programs are not read";
    const struct {
        const char* file;
        // 0 means the file was accepted; the negative values are refusals and go with the message
        // in the last column.
        int code;
        std::size_t tracks;  // MIDI tracks read
        // Compared only when the code is 0, so the 0 in a refused row is just a filler.
        int format;
        const char* message;  // the refusal's text begins so
    } cases[] = {
        {"midi/format-0.mid", 0, 1, 0, ""},
        {"midi/format-1.mid", 0, 2, 1, ""},
        {"midi/format-2.mid", -10, 0, 0, "Type 2 files not supported"},
        {"midi/empty.mid", -10, 0, 0, "This is not a valid MIDI or Kestrune Sequencer file"},
        {"midi/invalid-MThd-length.mid", -14, 0, 0, "Invalid Header Length"},
        {"midi/invalid-MTrk-length.mid", -1, 0, 0, "Error reading file - Aborting\nTrack 2: "},
        {"midi/smpte-timecode-24.mid", -1, 0, 0, " File has SMPTE timing."},
        {"midi/smpte-timecode-30.mid", -1, 0, 0, " File has SMPTE timing."},
        {"midi/unknown-chunks.mid", 0, 2, 1, ""},
        // The header counts one chunk: the second is not read.
        {"midi/format-0-extra-tracks.mid", 0, 1, 0, ""},
        // Two chunks in a format 0 file: read as format 1.
        {"midi/format-0-extra-tracks2.mid", 0, 2, 1, ""},
        {"midi/twinkle.mid", 0, 15, 1, ""},
        {"midi/key-signatures.mid", 0, 1, 0, ""},
        {"reference.mid", 0, 2, 1, ""},
        {"fuzz/15ba2fe0cd4bf33a.mid", 0, 2, 1, ""},
        {"fuzz/8450de010e750ed5.mid", 0, 2, 1, ""},
        {"events/running-status.mid", 0, 1, 1, ""},
        {"events/sysex-continuation.mid", 0, 1, 1, ""},
        // The header announces two chunks where one follows.
        {"events/tempo.mid", -1, 0, 0, "Error reading file - Aborting\nThe header announces 2"},
        {"events/cuepoint.mid", -1, 0, 0, "Error reading file - Aborting\nTrack 2: "},
    };
    for (const auto& c : cases) {
        // Fresh contents for each file: the track count of 0 in a refused row then proves that the
        // refusal left no tracks behind, including when the fault lies in track 2.
        SequenceContents contents;
        const SequenceReadResult result = loadSequenceFile((dir / c.file).string(), contents);
        EXPECT_EQ(result.code, c.code) << c.file << ": " << result.message.str();
        EXPECT_EQ(contents.tracks.size(), c.tracks) << c.file;
        EXPECT_TRUE(startsWith(result.message, c.message))
            << c.file << ": " << result.message.str();
        if (c.code == 0) EXPECT_EQ(contents.header.format, c.format) << c.file;
    }
}

// What twinkle.mid holds: names in full, the tempo of 90, every track's own end.
TEST_F(SequenceFileReader, TwinkleKeepsNamesTempoAndEnds) {
    const std::filesystem::path file =
        std::filesystem::path(KESTRUNE_TESTDATA_DIR) / "midi-fq/midi/twinkle.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    SequenceContents contents;
    const SequenceReadResult result = loadSequenceFile(file.string(), contents);
    ASSERT_EQ(result.code, 0) << result.message.str();
    EXPECT_EQ(result.tempo, 90);
    EXPECT_TRUE(result.notice.isEmpty());
    ASSERT_EQ(contents.tracks.size(), 15u);
    EXPECT_EQ(contents.tracks[1]->name().str(), "Acoustic Piano");
    EXPECT_EQ(contents.tracks[9]->name().str(), "Drumkit");
    // Channels are held counting from 0, so 9 is MIDI channel 10, the General MIDI percussion
    // channel. The index into tracks also counts from 0, which makes this the tenth track.
    EXPECT_EQ(contents.tracks[9]->channel(), 9);
    // The end time comes from the end-of-track event and is kept apart from the counted events, so
    // silence after the last note survives reading.
    EXPECT_EQ(contents.tracks[0]->endOfTrackTime(), 54480u);
}

// Hostile headers are refused with their message before any track is made.
TEST_F(SequenceFileReader, HostileHeadersAreRefused) {
    // A well-formed track: note 60 on at tick 0, then the end event. In the rows that use it, only
    // the header can be the reason for the refusal.
    const Bytes track = chunk(Bytes{0x00, 0x90, 0x3C, 0x40} + kEnd);
    // Most rows break one field. Division 0xE728 has its top bit set, which marks SMPTE time: the
    // high byte 0xE7 is -25 as a signed byte, for 25 frames a second, and 0x28 is 40 ticks a
    // frame. The row with 65535 chunks supplies a single one, and the chunk past the end declares
    // 1000 bytes where 3 follow.
    const struct {
        const char* name;
        Bytes file;
        int code;
        const char* message;
    } cases[] = {
        {"RIFF", text("RIFF") + be32(6) + be16(1) + be16(1) + be16(480) + track, -10,
         "This is not a valid MIDI or Kestrune Sequencer file"},
        {"three bytes", text("MTh"), -10, "This is not a valid"},
        {"header cut off", text("MThd") + be32(6) + be16(1), -1, "Error reading file - Aborting\n"},
        {"header length 0", header(1, 1, 480, "MThd", 0) + track, -14, "Invalid Header Length"},
        {"format 3", header(3, 1) + track, -10, "Invalid format"},
        {"format 2", header(2, 1) + track, -10, "Type 2 files not supported"},
        {"no chunks", header(1, 0) + track, -12, "Wrong number of tracks"},
        {"time code", header(0, 1, 0xE728) + track, -1, " File has SMPTE timing."},
        {"division 0", header(1, 1, 0) + track, -1, "The file gives 0 ticks"},
        {"65535 chunks", header(1, 65535) + track, -1,
         "Error reading file - Aborting\nThe header announces 65535 chunks"},
        {"chunk past the end", header(1, 1) + text("MTrk") + be32(1000) + Bytes{0x00, 0xC0, 0x01},
         -1, "Error reading file - Aborting\nTrack 1: the track chunk ends"},
        {"no track chunk", header(1, 1) + chunk(Bytes(4, 0), "XFIR"), -1,
         "Error reading file - Aborting\nTrack 1: no track chunk follows"},
    };
    for (const auto& c : cases) {
        SequenceContents contents;
        const SequenceReadResult result = readBytes(c.file, contents);
        EXPECT_EQ(result.code, c.code) << c.name;
        EXPECT_TRUE(startsWith(result.message, c.message))
            << c.name << ": " << result.message.str();
        // Holds for the refusals at track level too, where the header itself was accepted.
        EXPECT_TRUE(contents.tracks.empty()) << c.name;
    }
}

// A refused file, also one refused after track 1 was read, leaves the sequence shown,
// its texts and its System Exclusive list as they were; an accepted one replaces them.
TEST_F(SequenceFileReader, RefusalLeavesTheSequenceShown) {
    LiveSequence live;
    SequenceContents first;
    // Track 1 carries a comment, a System Exclusive message and a tempo. Track 2 uses running
    // status: after 0x91 0x3C 0x40 come delta 0x60, note 0x3C and velocity 0x00 without a new
    // status byte, so it holds two events, 96 ticks apart.
    const Bytes good =
        header(1, 2) +
        chunk(meta(0x01, "Old comments") + Bytes{0x00, 0xF0, 0x03, 0x43, 0x10, 0xF7} +
              meta(0x51, "\x07\xA1\x20") + kEnd) +
        chunk(Bytes{0x00, 0x91, 0x3C, 0x40, 0x60, 0x3C, 0x00} + kEnd);
    ASSERT_EQ(readBytes(good, first).code, 0);
    // Installing is the step that replaces the shown tracks and the program-wide texts. The null
    // pointers leave the tracks without a grid.
    installSequence(first, live.tracks, live.audio, nullptr, nullptr);
    ASSERT_EQ(live.tracks.numberOfElements(), 2u);
    // Positions count from 1, so this is the second track. The pointer is kept to show later that
    // the very same object is still in place, not an equal copy.
    const IMidiTrack* shownTrack = live.tracks.elementAtPosition(2);

    // Track 1 is complete and has a new comment and another message; track 2 then declares 500
    // bytes and supplies 4. The reader has therefore already parsed replacement texts when it must
    // refuse.
    const Bytes halfRead =
        header(1, 3) +
        chunk(meta(0x01, "New comments") + Bytes{0x00, 0xF0, 0x02, 0x7E, 0xF7} + kEnd) +
        text("MTrk") + be32(500) + Bytes{0x00, 0x90, 0x3C, 0x40};
    // The first file fails in the middle of its tracks, the second already at its header, since
    // format 2 is not supported.
    for (const Bytes& refused : {halfRead, header(2, 1) + chunk(kEnd)}) {
        SequenceContents next;
        EXPECT_NE(readBytes(refused, next).code, 0);
        EXPECT_EQ(commentsText.str(), "Old comments");
        ASSERT_EQ(globalSysExList.numberOfElements(), 1u);
        // Bytes count from 1 and include the leading 0xF0, so byte 2 of F0 43 10 F7 is 0x43. The
        // refused file would have shown 0x7E here.
        EXPECT_EQ(globalSysExList.firstElement().byteAt(2), 0x43);
        ASSERT_EQ(live.tracks.numberOfElements(), 2u);
        EXPECT_EQ(live.tracks.elementAtPosition(2), shownTrack);
        // The two note events; the end of track is not counted among them.
        EXPECT_EQ(shownTrack->numberOfEvents(), 2u);
        // The header of the installed file announced 2 chunks, the refused ones 3 and 1, so a
        // header taken over too early would show here.
        EXPECT_EQ(sequenceHeader.tracks, 2);
    }

    SequenceContents replacement;
    ASSERT_EQ(readBytes(header(0, 1, 96) + chunk(meta(0x01, "New") + kEnd), replacement).code, 0);
    EXPECT_EQ(commentsText.str(), "Old comments");  // not before the install
    installSequence(replacement, live.tracks, live.audio, nullptr, nullptr);
    EXPECT_EQ(commentsText.str(), "New");
    // The new file has no System Exclusive message, so the install must empty the list and not
    // merely add to it.
    EXPECT_TRUE(globalSysExList.isEmpty());
    EXPECT_EQ(sequenceHeader.division, 96);
    EXPECT_EQ(sequenceHeader.format, 0);
    EXPECT_EQ(live.tracks.numberOfElements(), 1u);
}

// An unusable first tempo or time signature of track 1 is named in one notice; the
// fields show the defaults.
TEST_F(SequenceFileReader, UnusableFirstTempoAndMeterAreNamed) {
    SequenceContents contents;
    // The data strings start with a zero byte, so their lengths are given explicitly; built from
    // the bare literal they would be empty. The tempo is 0 microseconds a quarter note and the
    // time signature has numerator 0.
    const SequenceReadResult result =
        readBytes(header(1, 1) + chunk(meta(0x51, std::string("\0\0\0", 3)) +
                                       meta(0x58, std::string("\0\x02\x18\x08", 4)) + kEnd),
                  contents);
    // An unusable value does not refuse the file: it is read with code 0 and the notice tells the
    // user.
    ASSERT_EQ(result.code, 0);
    EXPECT_EQ(result.tempo, 120);
    EXPECT_EQ(result.numerator, 4);
    EXPECT_EQ(result.denominator, 4);
    EXPECT_NE(result.notice.str().find("tempo"), std::string::npos) << result.notice.str();
    EXPECT_NE(result.notice.str().find("time signature"), std::string::npos);

    SequenceContents good;
    // Tempo bytes 07 A1 20 are 500000 microseconds a quarter note, and 60000000 / 500000 = 120.
    // The time signature stores its denominator as a power of two, so 03 03 means 3 over 2^3 = 8.
    // Key byte 0xFD is -3 as a signed byte, three flats, and the 1 after it means minor.
    const SequenceReadResult fine =
        readBytes(header(1, 1) + chunk(meta(0x51, "\x07\xA1\x20") + meta(0x58, "\x03\x03\x18\x08") +
                                       meta(0x59, std::string("\xFD\x01", 2)) + kEnd),
                  good);
    // The tempo here equals the default of 120, so the empty notice is what tells a tempo that was
    // read from one that was replaced.
    EXPECT_TRUE(fine.notice.isEmpty());
    EXPECT_EQ(fine.tempo, 120);
    EXPECT_EQ(fine.numerator, 3);
    EXPECT_EQ(fine.denominator, 8);
    EXPECT_TRUE(fine.hasKey);
    EXPECT_EQ(fine.key, -3);
    EXPECT_EQ(fine.minor, 1);
}

// A file that cannot be opened is named as given, case and "/" kept.
TEST_F(SequenceFileReader, NamesKeepTheirCase) {
    SequenceContents contents;
    // The folder "Songs" is not created, so opening fails whatever the file system does about
    // case.
    const std::string missing = path("Songs/Tune.MID");
    const SequenceReadResult result = loadSequenceFile(missing, contents);
    EXPECT_EQ(result.code, -13);
    EXPECT_EQ(result.message.str(), "Can't open file: " + missing);
    writeFile(path("Tune.MID"), header(0, 1) + chunk(kEnd));
    // The same contents object is used again after the failed load, which must not have spoiled
    // it.
    EXPECT_EQ(loadSequenceFile(path("Tune.MID"), contents).code, 0);
}

// Damaged copies of a good file are read or refused, never half-taken: a refusal leaves
// the contents empty and the program-wide texts as they were.
TEST_F(SequenceFileReader, DamagedFilesAreReadOrRefusedWhole) {
    // Forty note-ons of 4 bytes each, keys 40 to 79, spaced 16 ticks apart.
    Bytes notes;
    for (int i = 0; i < 40; ++i)
        notes = notes + Bytes{0x10, 0x90, static_cast<unsigned char>(40 + i), 0x40};
    const Bytes good = header(1, 3) +
                       chunk(meta(0x01, "Text") + meta(0x51, "\x07\xA1\x20") +
                             Bytes{0x00, 0xF0, 0x03, 0x43, 0x10, 0xF7} + kEnd) +
                       chunk(meta(0x03, "Name") + notes + kEnd) + chunk(notes + kEnd);
    // The undamaged file carries the comment "Text" and one System Exclusive message, so a reader
    // that wrote to the program-wide objects would change this text or the list checked below.
    commentsText = "Kept";
    // The fixed seed makes each run damage the same bytes, so a failing round number can be
    // reproduced.
    std::mt19937 random(1226);
    for (int round = 0; round < 3000; ++round) {
        Bytes file = good;
        // One to four bytes are overwritten at random places, headers and lengths included. A byte
        // may be hit twice or get its old value back, so a round can leave the file intact.
        for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
            file[random() % file.size()] = static_cast<unsigned char>(random());
        // About one round in four also cuts the file, to anything from 0 bytes to one less than
        // its full length.
        if (random() % 4 == 0) file.resize(random() % file.size());
        SequenceContents contents;
        const SequenceReadResult result = readBytes(file, contents);
        // Damage does not always make a file unreadable, for example when it hits only a note's
        // velocity. Either outcome passes, as long as the code, the tracks and the message agree.
        if (result.code != 0) {
            EXPECT_TRUE(contents.tracks.empty()) << "round " << round;
            EXPECT_FALSE(result.message.isEmpty()) << "round " << round;
        } else {
            EXPECT_FALSE(contents.tracks.empty()) << "round " << round;
        }
        EXPECT_EQ(commentsText.str(), "Kept") << "round " << round;
        EXPECT_EQ(globalSysExList.numberOfElements(), 0u) << "round " << round;
    }
}
