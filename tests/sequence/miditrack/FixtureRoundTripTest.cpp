// Standard MIDI Files written by other programs (tests/fixtures, made by mido and
// csvmidi) read, written and read again; mido then checks what we wrote.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"
#include "tests/sequence/miditrack/MidiTrackFixture.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTRUNE_SOURCE_DIR) / "tests" / "fixtures";

// The header is kept as raw bytes so that writeSong can put it out unchanged. tracks is the count
// the header declares and list holds what was really read, so the two can be compared.
struct SongStruct {
    Bytes header;  // the 14 bytes of "MThd"
    int format = 1;
    int tracks = 0;
    std::vector<std::unique_ptr<IMidiTrack>> list;
};

// The header chunk and every track chunk of a file.
void readSong(std::istream& in, SongStruct& song) {
    song.header.resize(14);
    in.read(reinterpret_cast<char*>(song.header.data()), 14);
    // ASSERT needs a void function and leaves only this one, which is why the song is an out
    // parameter. The caller runs on after a failure here.
    ASSERT_EQ(in.gcount(), 14);
    song.format = song.header[9];
    // The count is big-endian: 0x00 0x03 gives 3.
    song.tracks = (song.header[10] << 8) | song.header[11];
    sequenceHeader.format = static_cast<std::uint16_t>(song.format);
    // The declared count does not bound the loop: it ends at the first nonzero result, be it the
    // end of the file or an audio chunk, and that track is dropped. Numbers start at 1, which
    // makes the first chunk the conductor.
    for (int number = 1;; ++number) {
        auto track = std::make_unique<IMidiTrack>(number, nullptr, nullptr);
        const int result = track->read(in);
        if (result != 0) break;
        EXPECT_TRUE(track->readProblem().isEmpty()) << track->readProblem();
        song.list.push_back(std::move(track));
    }
}

// As the file writer does: the comments window's texts and the System Exclusive list go
// into track 1 for the write.
Bytes writeSong(SongStruct& song) {
    std::ostringstream out(std::ios::binary);
    out.write(reinterpret_cast<const char*>(song.header.data()), 14);
    for (auto& track : song.list) {
        const bool conductor = track->trackNumber() == 1;
        // The texts and System Exclusive events put in below are for the write only; this copy
        // brings the track back, so that the caller can compare it with the reread one.
        const ITrack::EventList before = track->events();
        if (conductor && !copyrightText.isEmpty()) track->insertCopyright(copyrightText);
        if (conductor && !commentsText.isEmpty()) track->insertComments(commentsText);
        // Reading moved the F0 events into globalSysExList. Written in track 1 they return to the
        // list on the next read, which empties it first.
        if (conductor)
            for (const CEvent& event : globalSysExList) track->appendEvent(event);
        EXPECT_EQ(track->write(out), 0);
        track->events() = before;
        // The length must be counted again for the restored events.
        track->computeLength();
    }
    return bytesOfStream(out);
}

// A python that has mido, or empty.
std::string pythonWithMido() {
    // A missing interpreter and a missing module both give a nonzero status, so either one moves
    // on to the next candidate.
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import mido' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return {};
}

class FixtureRoundTrip : public MidiTrackFixture,
                         public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        MidiTrackFixture::SetUp();
        m_directory = std::make_unique<TemporaryDirectory>("kestrune-chunk");
        m_dir = m_directory->path();
    }
    void TearDown() override {
        m_directory.reset();
        MidiTrackFixture::TearDown();
    }
    std::unique_ptr<TemporaryDirectory> m_directory;
    fs::path m_dir;
};

}  // namespace

// A file from another program reads into as many tracks as it has chunks; written and
// read again it gives the same events; mido finds the same messages in both files.
TEST_P(FixtureRoundTrip, ReadWriteReadKeepsEveryMessage) {
    const fs::path original = kFixtures / GetParam();
    ASSERT_TRUE(fs::exists(original)) << original;
    std::ifstream in(original, std::ios::binary);
    SongStruct song;
    readSong(in, song);
    ASSERT_EQ(static_cast<int>(song.list.size()), song.tracks);
    // The second read works on the same program-wide texts and list, so their state after the
    // first read is kept here.
    const IString comments = commentsText, copyright = copyrightText;
    const std::size_t sysEx = globalSysExList.numberOfElements();

    const Bytes written = writeSong(song);
    std::istringstream again = streamOf(written);
    SongStruct reread;
    readSong(again, reread);
    ASSERT_EQ(reread.list.size(), song.list.size());
    for (std::size_t k = 0; k < song.list.size(); ++k) {
        EXPECT_EQ(reread.list[k]->name(), song.list[k]->name()) << "track " << k + 1;
        // ASSERT, since the loop below uses one track's count to index both. Event positions start
        // at 1, while k starts at 0.
        ASSERT_EQ(reread.list[k]->numberOfEvents(), song.list[k]->numberOfEvents())
            << "track " << k + 1;
        for (std::size_t i = 1; i <= song.list[k]->numberOfEvents(); ++i)
            EXPECT_TRUE(reread.list[k]->events().elementAtPosition(i) ==
                        song.list[k]->events().elementAtPosition(i))
                << "track " << k + 1 << " event " << i;
    }
    EXPECT_EQ(commentsText, comments);
    EXPECT_EQ(copyrightText, copyright);
    EXPECT_EQ(globalSysExList.numberOfElements(), sysEx);

    // The skip stands after our own comparisons, so these still count where mido is missing.
    const std::string python = pythonWithMido();
    if (python.empty())
        GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing: not checked by mido";
    const fs::path ours = m_dir / GetParam();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // script opens it.
    std::ofstream(ours, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()),
               static_cast<std::streamsize>(written.size()));
    const std::string command = python + " " + (kFixtures / "compare_with_mido.py").string() + " " +
                                original.string() + " " + ours.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// A value is both the file's name in the fixtures and the name of our copy in the temporary
// directory, so it has to be a plain file name.
INSTANTIATE_TEST_SUITE_P(OtherPrograms, FixtureRoundTrip,
                         ::testing::Values("running_status.mid", "many_tracks.mid", "sysex_f0.mid",
                                           "f7_and_odd_metas.mid"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores:
                             // "sysex_f0.mid" becomes "sysex_f0_mid".
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A chunk with every kind of event we write loads in mido without complaint.
TEST_F(MidiTrackFixture, WrittenChunkLoadsInMido) {
    const std::string python = pythonWithMido();
    if (python.empty()) GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing";
    // Not track 1, because the conductor writes no loop count or volume.
    IMidiTrack track(2, nullptr, nullptr);
    // 200 is above 127, so the name's length takes two bytes, 0x81 0x48.
    track.setName(IString(std::string(200, 'n')));
    // Above the 999 that three digits can hold, so the written value is clamped.
    track.setVolume(2000);
    track.setLoopCount(5);
    track.setPort(7);
    track.appendEvent(eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}));
    track.appendEvent(eventOf(5, kKindEmpty, {}));
    // A delta of 300000 takes three bytes, 0x92 0xA7 0x60.
    track.appendEvent(eventOf(300000, kKindChannel, {0x90, 0x3C, 0x00}));
    track.appendEvent(eventOf(0, kKindSysExF7, {0xF7, 0x43, 0xF7}));
    track.appendEvent(eventOf(0, kKindSysExF0, {0xF0, 0x7E, 0x7F, 0xF7}));
    // The length byte says 9 but one byte of text follows. Written like that, it would make a
    // reader swallow the events after it as text.
    track.appendEvent(eventOf(0, kKindMeta, {0x01, 0x09, 'x'}));
    track.appendEvent(eventOf(0, kKindChannel, {0xE0, 0x00, 0x40}));
    std::ostringstream out(std::ios::binary);
    // Format 1, one track, 0x01E0 = 480 ticks to the quarter note.
    const Bytes header{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x01, 0xE0};
    out.write(reinterpret_cast<const char*>(header.data()), 14);
    ASSERT_EQ(track.write(out), 0);
    const TemporaryDirectory directory("kestrune-chunk-load");
    const fs::path file = directory.path() / "load.mid";
    std::ofstream(file, std::ios::binary) << out.str();
    const std::string command =
        python + " " + (kFixtures / "compare_with_mido.py").string() + " --load " + file.string();
    EXPECT_EQ(std::system(command.c_str()), 0);
}
