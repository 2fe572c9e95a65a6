// What a track chunk holds survives a read and a write: its end, the conductor's own
// settings, notes written by programs that keep running status across metas.

#include <gtest/gtest.h>

#include <sstream>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"
#include "tests/sequence/miditrack/MidiTrackFixture.hpp"

namespace {

class IMidiTrackRoundTrip : public MidiTrackFixture {};

int readBytes(IMidiTrack& track, const Bytes& file) {
    std::istringstream in = streamOf(file);
    return track.read(in);
}

Bytes written(IMidiTrack& track) {
    std::ostringstream out(std::ios::binary);
    EXPECT_EQ(track.write(out), 0);
    return bytesOfStream(out);
}

Bytes setting(const char* word, const char* digits) {
    return Bytes{0x00, 0xFF, 0x7F, 0x07} + textBytes(word) + textBytes(digits);
}

}  // namespace

// End of Track keeps its delta: a note ending at 96 with End of Track at 576 comes back so.
TEST_F(IMidiTrackRoundTrip, EndOfTrackKeepsItsTime) {
    const Bytes chunk =
        chunkOf({0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x83, 0x60, 0xFF, 0x2F, 0x00});
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readBytes(track, chunk), 0);
    EXPECT_EQ(track.endOfTrackTime(), 576u);
    const Bytes out = written(track);
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(Bytes(out.end() - 5, out.end()), (Bytes{0x83, 0x60, 0xFF, 0x2F, 0x00}));
    IMidiTrack again(2, nullptr, nullptr);
    ASSERT_EQ(readBytes(again, out), 0);
    EXPECT_EQ(again.endOfTrackTime(), 576u);
}

// A track's end counts for its last bar (and so its loop), also when it lies bars after
// its last event; events moved past it push it on.
TEST_F(IMidiTrackRoundTrip, EndOfTrackCountsForTheLastBar) {
    // End of Track at 4 x 1920 ticks: bar 4 ends there.
    const Bytes chunk =
        chunkOf({0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0xBB, 0x20, 0xFF, 0x2F, 0x00});
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readBytes(track, chunk), 0);
    ASSERT_EQ(track.endOfTrackTime(), 7680u);
    EXPECT_EQ(track.lastBar(), 4);
    track.toAbsoluteTimes();
    CEvent late = track.events().lastElement();
    track.appendEvent(CEvent(8000, static_cast<char>(kKindChannel), late.bytes()));
    track.toDeltaTimes();
    EXPECT_EQ(track.endOfTrackDelta(), 0u);
    EXPECT_EQ(track.lastBar(), 5);
}

// Loop count and volume of track 1 (the only track of a format 0 song) survive.
TEST_F(IMidiTrackRoundTrip, ConductorKeepsItsLoopAndVolume) {
    IMidiTrack track(1, nullptr, nullptr);
    ASSERT_EQ(readBytes(track, chunkOf(setting("LOOP", "003") + setting("VOLM", "050") +
                                       Bytes{0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00})),
              0);
    IMidiTrack again(1, nullptr, nullptr);
    ASSERT_EQ(readBytes(again, written(track)), 0);
    EXPECT_EQ(again.loopCount(), 3);
    EXPECT_EQ(again.volume(), 50);
    EXPECT_EQ(again.numberOfEvents(), 1u);
}

// A note-off written with running status kept across a text event is not lost, and the
// track says how it was read.
TEST_F(IMidiTrackRoundTrip, RunningStatusAcrossAMetaKeepsTheNoteOff) {
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readBytes(track, chunkOf({0x00, 0x90, 0x3C, 0x40, 0x10, 0xFF, 0x06, 0x01, 0x41, 0x20,
                                        0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00})),
              0);
    ASSERT_EQ(track.numberOfEvents(), 3u);
    EXPECT_EQ(track.events().lastElement().byteAt(3), 0x00);
    EXPECT_EQ(track.events().lastElement().time(), 0x20);
    EXPECT_FALSE(track.readProblem().isEmpty());
    // The length counted while reading is the one the events give.
    const int counted = track.trackLength();
    EXPECT_EQ(track.computeLength(), counted);
}

// A track read from a file holds its events without spare room: its store was sized once
// from the chunk, never grown by doubling and copied.
TEST_F(IMidiTrackRoundTrip, ReadTrackIsSizedOnce) {
    Bytes data{0x00, 0x90, 0x3C, 0x40};
    for (int i = 0; i < 5000; ++i)
        data = data + Bytes{0x01, 0x3C, static_cast<unsigned char>(i % 2 ? 0x40 : 0)};
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readBytes(track, chunkOf(data + Bytes{0x00, 0xFF, 0x2F, 0x00})), 0);
    EXPECT_EQ(track.numberOfEvents(), 5001u);
    EXPECT_EQ(track.events().capacity(), track.numberOfEvents());
}
