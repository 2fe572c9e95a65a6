/*
 * Exercises the code that carries one track's settings between a grid row, the track's events and
 * the patch lists. Row texts become bounded values; applying takes the saved values beside the
 * changed ones, alters the track and writes the row back, and reverting goes back to the saved
 * values. The track tests compare complete event listings taken before and after a call, so an
 * unwanted change anywhere in the track shows up. Program numbers are stored from 0 to 127, and
 * the numbering, 0 or 1, shifts only what is shown. The remaining tests write small profiles and
 * read patch and port names back from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editing/TrackEditModel.hpp"
#include "platform/profile/IProfile.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/TrackRowColumns.hpp"
#include "sequence/TrackRowSink.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

using namespace trackedit;

// A grid row kept as texts.
class RowTexts : public TrackRowSink {
  public:
    int rowCount() const override { return 40; }
    int columnCount() const override { return 12; }
    // Writes to a row other than m_row are dropped, so a call that addresses the wrong row leaves
    // the expected cell unset and fails the test.
    TrackRowSink& setCellText(int row, int column, const char* text) override {
        if (row == m_row) cells[column] = text;
        return *this;
    }
    // Must equal the row number the tests pass to applyValues and revertValues, which is 2.
    int m_row = 2;
    TrackRowTextsStruct cells;
};

// Lists each event as its absolute tick followed by its bytes. The tick is a running sum of the
// event times, so the track has to be in delta times when this is called.
std::vector<std::vector<int>> allBytes(const ITrack& track) {
    std::vector<std::vector<int>> out;
    int time = 0;
    for (const CEvent& event : track.events()) {
        std::vector<int> bytes = eventBytes(event);
        time += event.time();
        bytes.insert(bytes.begin(), time);
        out.push_back(bytes);
    }
    return out;
}

// The sequence globals are reset on both sides of a test because one test here assigns
// programNumbering, which would otherwise carry over into the next.
class TrackEditModelTest : public ::testing::Test {
  protected:
    void SetUp() override { resetSequenceGlobals(); }
    void TearDown() override { resetSequenceGlobals(); }

    // CC7 and sustain at tick 0, a note, and a program change at bar 17.
    void fillFixture(IMidiTrack& track) {
        // The channel is zero-based here, matching the low nibble 2 of the status bytes below; the
        // edit values call the same channel 3.
        track.assignChannel(2);
        track.appendEvent(makeEvent(0, kKindChannel, {0xB2, 0x07, 0x64}));
        track.appendEvent(makeEvent(0, kKindChannel, {0xB2, 0x40, 0x7F}));
        track.appendEvent(makeEvent(0, kKindChannel, {0x92, 0x3C, 0x40}));
        track.appendEvent(makeEvent(480, kKindChannel, {0x82, 0x3C, 0x00}));
        // Times are deltas: the note-off already stands at 480, so subtracting it puts this event
        // at 16 * 1920 = 30720, the first tick of bar 17 in 4/4.
        track.appendEvent(makeEvent(16 * 1920 - 480, kKindChannel, {0xC2, 0x21}));
        track.computeLength();
    }
};

}  // namespace

// Under either numbering the first and last patch line select the program shown on the
// line, store shown - numbering, send that stored value, and show the line's number again.
TEST_F(TrackEditModelTest, NumberingOfFirstAndLastLine) {
    // For example, with numbering 1 the last line shows 128 and stores 127, while with numbering 0
    // it shows 127 and stores the same 127.
    struct Case {
        int numbering;
        std::size_t line;  // patch line index (0 is "(none)")
        int shown;
        int stored;
    } cases[] = {{0, 1, 0, 0}, {0, 128, 127, 127}, {1, 1, 1, 0}, {1, 128, 128, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "numbering " << c.numbering << " line " << c.line);
        const TrackEditPatchListStruct list = buildPatchList(c.numbering, kNumericList, nullptr);
        // 128 programs plus the "(none)" entry at index 0, which both lists have.
        ASSERT_EQ(list.patchLines.size(), 129u);
        ASSERT_EQ(list.programItems.size(), 129u);
        const unsigned long index = programIndexForLine(list.patchLines[c.line], c.numbering);
        EXPECT_EQ(list.programItems[index], IString(c.shown));
        const int stored = programFromText(list.programItems[index], c.numbering);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(programMessage(3, stored).data1, c.stored);
        // One-based channel 3 becomes the low nibble 2 of the program change status 0xC0.
        EXPECT_EQ(programMessage(3, stored).status, 0xC2);
        EXPECT_EQ(programText(stored, c.numbering), IString(c.shown));
        // programGridText takes no numbering argument, so the global has to be set before the
        // call.
        programNumbering = c.numbering;
        EXPECT_EQ(programGridText(stored), IString(c.shown));
    }
    EXPECT_EQ(programIndexForLine(kNoneLine, 1), 0u);
    EXPECT_EQ(programFromText("-", 1), -1);
}

// The row's texts become values the spins can hold.
TEST_F(TrackEditModelTest, RowValuesAreClamped) {
    // Transpose is held to -12..12, loop to 0..999 and channel to 1..16, an empty channel giving
    // 1. Port texts are one-based, so "8" gives 7, but "9" is not clamped and gives -1, the same
    // as "-". Mute is set by an X anywhere between the blanks; blanks alone leave it off.
    struct Case {
        const char *channel, *transpose, *loop, *port, *mute;
        int wantChannel, wantTranspose, wantLoop, wantPort;
        bool wantMute;
    } cases[] = {
        {"  3", "0", "0", "-", "", 3, 0, 0, -1, false},
        {"", "-40", "5000", "2", "       X  ", 1, -12, 999, 1, true},
        {" 99", "30", "-3", "8", "  X  ", 16, 12, 0, 7, true},
        {"0", "", "", "9", "     ", 1, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        TrackRowTextsStruct row;
        row[kTrackGridChannelColumn] = c.channel;
        row[kTrackGridTransposeColumn] = c.transpose;
        row[kTrackGridLoopColumn] = c.loop;
        row[kTrackGridPortColumn] = c.port;
        row[kTrackGridMuteColumn] = c.mute;
        // With numbering 1 the text "128" is program 127, the highest stored value, and "-" stands
        // for no bank.
        row[kTrackGridProgramColumn] = "128";
        row[kTrackGridBankColumn] = "-";
        const TrackEditValuesStruct v = valuesFromRow(row, 1);
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(v.channel, c.wantChannel);
        EXPECT_EQ(v.transpose, c.wantTranspose);
        EXPECT_EQ(v.loopCount, c.wantLoop);
        EXPECT_EQ(v.port, c.wantPort);
        EXPECT_EQ(v.mute, c.wantMute);
        EXPECT_EQ(v.program, 127);
        EXPECT_EQ(v.bank, -1);
    }
}

// An Apply without changes leaves every event as it was; a new program replaces only the
// set-up and keeps the two controllers at tick 0 and the change at bar 17.
TEST_F(TrackEditModelTest, ApplyTouchesOnlyWhatChanged) {
    IMidiTrack track(2, nullptr, nullptr);
    fillFixture(track);
    const auto before = allBytes(track);
    RowTexts grid;
    TrackEditValuesStruct saved;
    saved.channel = 3;
    saved.name = "Piano";
    // Passing the same values as saved and changed means no event may be touched, yet the name is
    // still written to the track. The program cell shows "-" although the track has a program
    // change at bar 17.
    applyValues(track, grid, 2, saved, saved, 1);
    EXPECT_EQ(allBytes(track), before);
    EXPECT_EQ(track.name(), IString("Piano"));
    EXPECT_EQ(grid.cells[kTrackGridProgramColumn], IString("-"));

    TrackEditValuesStruct changed = saved;
    changed.program = 5;
    applyValues(track, grid, 2, saved, changed, 1);
    // The new program change goes in front of the controllers at tick 0, and the later one keeps
    // its program 0x21. With numbering 1 the stored 5 reads "6" in the grid.
    EXPECT_EQ(allBytes(track), (std::vector<std::vector<int>>{{0, 0xC2, 5},
                                                              {0, 0xB2, 0x07, 0x64},
                                                              {0, 0xB2, 0x40, 0x7F},
                                                              {0, 0x92, 0x3C, 0x40},
                                                              {480, 0x82, 0x3C, 0x00},
                                                              {30720, 0xC2, 0x21}}));
    EXPECT_EQ(grid.cells[kTrackGridProgramColumn], IString("6"));
    EXPECT_EQ(track.program(), 5);
}

// Apply writes mute, loop and port into the row and the track; Cancel puts them back
// without moving an event.
TEST_F(TrackEditModelTest, CancelRestoresTheSavedRow) {
    IMidiTrack track(2, nullptr, nullptr);
    fillFixture(track);
    RowTexts grid;
    TrackEditValuesStruct saved;
    saved.channel = 3;
    TrackEditValuesStruct changed = saved;
    changed.mute = true;
    changed.loopCount = 4;
    changed.port = 1;
    changed.transpose = 2;
    applyValues(track, grid, 2, saved, changed, 0);
    EXPECT_EQ(grid.cells[kTrackGridMuteColumn], IString(kMuteMark));
    EXPECT_EQ(grid.cells[kTrackGridLoopColumn], IString("4"));
    EXPECT_EQ(grid.cells[kTrackGridTransposeColumn], IString("2"));
    EXPECT_EQ(track.isMuted(), 1);
    EXPECT_EQ(track.loopCount(), 4);
    EXPECT_EQ(track.port(), 1);
    // Index 2 is the note-on after the two controllers; transposing by 2 takes its key from 0x3C
    // to 0x3E.
    EXPECT_EQ(allBytes(track)[2], (std::vector<int>{0, 0x92, 0x3E, 0x40}));
    // Taken after Apply, not before it: reverting sets the transpose cell back to "0" while the
    // note keeps key 0x3E.
    const auto afterApply = allBytes(track);
    revertValues(track, grid, 2, saved, 0, nullptr);
    EXPECT_EQ(track.loopCount(), 0);
    EXPECT_EQ(track.port(), -1);
    EXPECT_EQ(grid.cells[kTrackGridLoopColumn], IString("0"));
    EXPECT_EQ(grid.cells[kTrackGridPortColumn], IString("-"));
    EXPECT_EQ(grid.cells[kTrackGridTransposeColumn], IString("0"));
    EXPECT_EQ(allBytes(track), afterApply);
}

class TrackEditPatches : public ProfileTestDirectory {};

// A list PATCHES.INI lacks falls back to "General MIDI", that one to "Numeric"; a missing
// key gives an empty name; nothing throws.
TEST_F(TrackEditPatches, MissingListsAndKeysFallBack) {
    {
        // The inner block destroys the writing profile before another object opens the same name,
        // so the lists are looked up through a fresh one.
        IProfile patches("PATCHES.INI");
        // Keys run from 1 to 128 whatever the numbering: key "1" appears as "0 - Acoustic Grand"
        // with numbering 0, and key "128" as "127 - Gunshot".
        patches.addOrReplaceElementWithKey("1", "Acoustic Grand", "General MIDI");
        patches.addOrReplaceElementWithKey("128", "Gunshot", "General MIDI");
        patches.addOrReplaceElementWithKey("2", "Strings", "Mine");
    }
    IProfile patches("PATCHES.INI");
    TrackEditPatchListStruct list = buildPatchList(1, "Mine", &patches);
    EXPECT_EQ(list.listName, IString("Mine"));
    EXPECT_EQ(list.patchLines[1], IString("1 - "));
    EXPECT_EQ(list.patchLines[2], IString("2 - Strings"));
    list = buildPatchList(0, "Gone", &patches);
    EXPECT_EQ(list.listName, IString("General MIDI"));
    EXPECT_EQ(list.patchLines[1], IString("0 - Acoustic Grand"));
    EXPECT_EQ(list.patchLines[128], IString("127 - Gunshot"));
    EXPECT_EQ(list.patchLines[64], IString("63 - "));
    patches.deleteElementWithApplication("General MIDI");
    list = buildPatchList(0, "Gone", &patches);
    EXPECT_EQ(list.listName, IString("Numeric"));
    EXPECT_EQ(list.patchLines[1], IString("0 - "));
    EXPECT_EQ(buildPatchList(0, "Gone", nullptr).listName, IString("Numeric"));
}

// A "Ports" key names a port only when it equals the whole 32-character instance name.
TEST_F(TrackEditPatches, PortNamesFromThePortsKeys) {
    // Two instance names lie back to back in fixed fields of 32 characters, padded with blanks and
    // without a terminator between them.
    std::string names(64, ' ');
    names.replace(0, 15, "MPU-401 Virtual");
    names.replace(32, 8, "MPU Synt");
    IProfile settings("SEQUENCE.INI");
    settings.addOrReplaceElementWithKey(IString(names.substr(0, 32)), "My synth", "Ports");
    // This key has only 8 characters and so differs from the padded field. The second port
    // therefore shows its own instance name, with the padding removed.
    settings.addOrReplaceElementWithKey("MPU Synt", "not this one", "Ports");
    const std::vector<IString> ports = portNames(names.data(), 2, &settings);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0], IString("My synth"));
    EXPECT_EQ(ports[1], IString("MPU Synt"));
}
