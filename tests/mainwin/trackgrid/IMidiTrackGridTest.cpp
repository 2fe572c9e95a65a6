#include <gtest/gtest.h>

#include <sstream>

#include "mainwin/GridColorSettings.hpp"
#include "mainwin/TrackGrid.hpp"
#include "sequence/IMidiTrack.hpp"
#include "tests/mainwin/trackgrid/TrackGridWindow.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"
#include "tests/sequence/miditrack/MidiTrackFixture.hpp"

namespace {

class IMidiTrackGrid : public MidiTrackFixture {
  protected:
    void SetUp() override {
        MidiTrackFixture::SetUp();
        fillTrackGrid(*window.grid, 32, GridColorSettings());
    }
    int read(IMidiTrack& track, const Bytes& data) {
        std::istringstream in = streamOf(chunkOf(data + Bytes{0x00, 0xFF, 0x2F, 0x00}));
        return track.read(in);
    }
    IString cell(int row, int column) const { return window.grid->cellText(row, column); }

    TrackGridWindow window;
};

Bytes setting(const char* text) {
    return Bytes{0x00, 0xFF, 0x7F, 0x07} + textBytes(text);
}

}  // namespace

// Reading a track fills its row: name (at most 54 characters shown), channel, loop count
// with leading zeros as blanks, volume, port, and program and bank from its events.
TEST_F(IMidiTrackGrid, ReadingFillsTheTracksRow) {
    IMidiTrack track(4, window.grid.get(), nullptr);
    const std::string name(80, 'x');
    ASSERT_EQ(read(track, Bytes{0x00, 0xFF, 0x03, 80} + textBytes(name) + setting("LOOP003") +
                              setting("VOLM080") + Bytes{0x00, 0xFF, 0x20, 0x01, 0x02} +
                              Bytes{0x00, 0xB9, 0x00, 0x05, 0x00, 0xC9, 0x11}),
              0);
    EXPECT_EQ(cell(4, 3), IString(name.substr(0, 54)));
    EXPECT_EQ(cell(4, 4), " 10");
    EXPECT_EQ(cell(4, 9), "  3");
    EXPECT_EQ(cell(4, 12), "80");
    EXPECT_EQ(cell(4, 10), "3");
    EXPECT_EQ(cell(4, 6), "5");
    EXPECT_EQ(cell(4, 5), "17");
    EXPECT_EQ(cell(5, 3), "");
}

// The conductor track of a format 1 sequence writes no row, so track 2's stays its own.
TEST_F(IMidiTrackGrid, ConductorDoesNotWriteTrackTwosRow) {
    IMidiTrack second(2, window.grid.get(), nullptr);
    ASSERT_EQ(read(second, setting("VOLM070") + Bytes{0x00, 0xC3, 0x01}), 0);
    IMidiTrack conductor(1, window.grid.get(), nullptr);
    ASSERT_EQ(read(conductor, setting("VOLM050") + Bytes{0x00, 0xC0, 0x01}), 0);
    conductor.setChannel(6);
    EXPECT_EQ(cell(2, 12), "70");
    EXPECT_EQ(cell(2, 4), "  4");
}

// In a format 0 sequence track 1 owns row 2.
TEST_F(IMidiTrackGrid, FormatZeroTrackOneWritesRowTwo) {
    sequenceHeader.format = 0;
    IMidiTrack only(1, window.grid.get(), nullptr);
    ASSERT_EQ(read(only, Bytes{0x00, 0xC4, 0x01}), 0);
    EXPECT_EQ(cell(2, 4), "  5");
}

// What a track writes comes from the track, whatever the grid's text says.
TEST_F(IMidiTrackGrid, WrittenSettingsComeFromTheTrack) {
    IMidiTrack track(3, window.grid.get(), nullptr);
    track.setVolume(64);
    track.setName("Strings");
    window.grid->setCellText(3, 12, "1x");
    window.grid->setCellText(3, 3, "Typed over");
    std::ostringstream out(std::ios::binary);
    ASSERT_EQ(track.write(out), 0);
    IMidiTrack again(3, nullptr, nullptr);
    std::istringstream in(out.str());
    ASSERT_EQ(again.read(in), 0);
    EXPECT_EQ(again.volume(), 64);
    EXPECT_EQ(again.name(), "Strings");
}
