// Tracks read or made apart from the grid show their rows once attached after the swap.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mainwin/FileTypeConversion.hpp"
#include "mainwin/SequenceFileReader.hpp"
#include "sequence/TrackRowColumns.hpp"
#include "sequence/TrackRowSink.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

using namespace seqfiletest;

namespace {

// A grid of cells in memory.
class RowCells : public TrackRowSink {
  public:
    RowCells(int rows) : m_rows(rows) {}
    int rowCount() const override { return m_rows; }
    int columnCount() const override { return kTrackGridColumns; }
    TrackRowSink& setCellText(int row, int column, const char* text) override {
        // The last text written to a cell wins. Rows are not checked against m_rows, so a write to
        // a row outside the grid is recorded as well.
        m_cells[{row, column}] = text;
        return *this;
    }
    std::string at(int row, int column) const {
        const auto found = m_cells.find({row, column});
        // "(none)" marks a cell that was never written, which an empty text could not be told
        // from.
        return found == m_cells.end() ? "(none)" : found->second;
    }

  private:
    int m_rows;
    std::map<std::pair<int, int>, std::string> m_cells;
};

class TrackRowAttach : public SequenceFileTest {};

}  // namespace

// The rows show name, channel, loop and volume read from the file; nothing is written
// before the install; a format 0 file's only track writes row 2.
TEST_F(TrackRowAttach, InstalledTracksWriteTheirRows) {
    // A sequencer-specific event with 7 bytes of data: a four-letter setting and a three-digit
    // value. LOOP003 is expected back as "  3" in the loop column, VOLM080 as "80" in the volume
    // column.
    const Bytes setting = Bytes{0x00, 0xFF, 0x7F, 0x07} + text("LOOP003");
    std::istringstream in =
        streamOf(header(1, 2) + chunk(meta(0x51, "\x07\xA1\x20") + kEnd) +
                 chunk(meta(0x03, "Bass line") + setting + Bytes{0x00, 0xFF, 0x7F, 0x07} +
                       text("VOLM080") + Bytes{0x00, 0x93, 0x30, 0x40, 0x60, 0x30, 0x00} + kEnd));
    SequenceContents contents;
    ASSERT_EQ(readSequenceFile(in, contents).code, 0);
    RowCells grid(3);
    LiveSequence live;
    installSequence(contents, live.tracks, live.audio, &grid, nullptr);
    EXPECT_EQ(grid.at(2, kTrackGridNameColumn), "Bass line");
    // Status 0x93 is channel 3 counted from 0; the grid shows channels from 1, padded to three
    // places, hence "  4".
    EXPECT_EQ(grid.at(2, kTrackGridChannelColumn), "  4");
    EXPECT_EQ(grid.at(2, kTrackGridLoopColumn), "  3");
    EXPECT_EQ(grid.at(2, kTrackGridVolumeColumn), "80");
    // Track 2 writes row 2, and the first track of this format 1 file leaves the name in row 1
    // unwritten.
    EXPECT_EQ(grid.at(1, kTrackGridNameColumn), "(none)");

    std::istringstream single =
        streamOf(header(0, 1) + chunk(meta(0x03, "Song") + Bytes{0x00, 0x95, 0x30, 0x40} + kEnd));
    SequenceContents one;
    ASSERT_EQ(readSequenceFile(single, one).code, 0);
    // A new grid, so that no cell can be left over from the first install, although the same live
    // sequence is used again.
    RowCells small(2);
    installSequence(one, live.tracks, live.audio, &small, nullptr);
    // The only track stands first in the sequence, yet it writes row 2, unlike the first track of
    // the format 1 file above.
    EXPECT_EQ(small.at(2, kTrackGridNameColumn), "Song");
    EXPECT_EQ(small.at(2, kTrackGridChannelColumn), "  6");
}

// Tracks a split makes show their channels once attached.
TEST_F(TrackRowAttach, SplitTracksShowTheirChannels) {
    // One track with two notes at tick 0, first on channel 10 (0x99), then on channel 1 (0x90), so
    // the split has to make a track for each.
    std::istringstream in = streamOf(
        header(0, 1) + chunk(Bytes{0x00, 0x99, 0x24, 0x64, 0x00, 0x90, 0x3C, 0x40} + kEnd));
    SequenceContents contents;
    ASSERT_EQ(readSequenceFile(in, contents).code, 0);
    LiveSequence live;
    // Installed without a grid, so the split works on unattached tracks and the cells checked
    // below can only come from the attach calls.
    installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
    // The conversion works with a copy of the header, which is put back once it has succeeded.
    MidiFileHeader header = sequenceHeader;
    IString name = "a.mid";
    ASSERT_TRUE(convertToType1({live.tracks, header, name}));
    sequenceHeader = header;
    RowCells grid(3);
    for (IMidiTrack* track : live.tracks) track->attach(&grid, nullptr);
    // The rows follow the order in which the channels occur in the file, not their numbers:
    // channel 10 stands above channel 1.
    EXPECT_EQ(grid.at(2, kTrackGridChannelColumn), " 10");
    EXPECT_EQ(grid.at(3, kTrackGridChannelColumn), "  1");
}
