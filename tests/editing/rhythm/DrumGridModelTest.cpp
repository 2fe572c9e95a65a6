#include "editing/DrumGridModel.hpp"

#include "editing/DrumGridConstants.hpp"
#include "tests/editing/rhythm/DrumTestSupport.hpp"

namespace {

class DrumGridModelTest : public DrumTest {
  protected:
    DrumGridModel model{2, nullptr};
    // Types the text into the cell the grid shows for row, step (data as the grid holds it).
    DrumEntry type(int row, int step, const char* text) {
        IString data;
        for (const DrumCellStruct& cell : model.cells())
            if (cell.row == row && cell.column == drumStepColumn(step))
                data = IString(cell.position);
        return model.enterVelocity(row, drumStepColumn(step), text, data);
    }
};

}  // namespace

// Steps map to columns and back one to one; separators, the name column and columns past
// the grid map to no step.
TEST(DrumGridLayout, StepsAndColumnsMapBothWays) {
    struct Case {
        int step, column;
    } cases[] = {{1, 2}, {4, 5}, {5, 7}, {8, 10}, {9, 12}, {16, 20}, {17, 22}, {32, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(drumStepColumn(c.step), c.column) << c.step;
        EXPECT_EQ(drumColumnStep(c.column), c.step) << c.column;
    }
    for (int column : {0, 1, 6, 11, 16, 21, 26, 31, 36, 41, 42})
        EXPECT_EQ(drumColumnStep(column), 0) << column;
    for (int step = 1; step <= 32; ++step) EXPECT_EQ(drumColumnStep(drumStepColumn(step)), step);
    EXPECT_EQ(drumRowKey(2), 35);
    EXPECT_EQ(drumRowKey(48), 81);
    EXPECT_EQ(drumRowKey(1), 0);
    EXPECT_EQ(drumRowKey(49), 0);
}

// A typed velocity is read as a number at the start of the text; a huge one stays out
// of range.
TEST(DrumGridLayout, VelocityTextIsReadFromItsStart) {
    struct Case {
        const char* text;
        long value;
    } cases[] = {{"100", 100}, {"  7", 7}, {"+12", 12}, {"-5", -5}, {"9x", 9}, {"abc", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(DrumGridModel::velocityOf(c.text), c.value) << c.text;
    EXPECT_GT(DrumGridModel::velocityOf("99999999999999999999999"), 127);
}

// Entering a velocity places a note-on at its step and a note-off one step less a tick
// later, at the pattern's division, from the start of the first bar shown.
TEST_F(DrumGridModelTest, EnteredNotesLandOnTheirSteps) {
    struct Case {
        int division, forwards, row, step;
        const char* text;
        int on, off;
    } cases[] = {
        {480, 0, 2, 1, "100", 0, 119},
        {480, 1, 2, 32, "127", 3840 + 31 * 120, 7679},
        {96, 0, 10, 5, "64", 4 * 24, 4 * 24 + 23},
        {96, 1, 48, 17, "1", 768 + 16 * 24, 768 + 17 * 24 - 1},
    };
    for (const auto& c : cases) {
        DrumGridModel m(2, nullptr);
        DrumPatternHeaderStruct header;
        header.division = static_cast<std::uint16_t>(c.division);
        m.takePattern(std::make_unique<IMidiTrack>(2, nullptr, nullptr), header);
        for (int i = 0; i < c.forwards; ++i) m.nextBars();
        ASSERT_EQ(m.enterVelocity(c.row, drumStepColumn(c.step), c.text, ""), DrumEntry::entered);
        const int key = c.row + 33, velocity = int(DrumGridModel::velocityOf(c.text));
        EXPECT_EQ(
            placedEvents(m.pattern()),
            (std::vector<PlacedEvent>{{c.on, {0x99, key, velocity}}, {c.off, {0x89, key, 64}}}))
            << c.division << " " << c.step;
        EXPECT_TRUE(m.isModified());
    }
}

// The bars shown follow the meter map at the pattern's division: a 3/4 bar 1 puts bar 3's
// step 1 at 1440 + 1920.
TEST_F(DrumGridModelTest, OffsetsFollowTheMeterMap) {
    meterFrom(1, 3, 4);
    meterFrom(2, 4, 4);
    model.nextBars();
    EXPECT_EQ(model.offset(), 1440u + 1920u);
    ASSERT_EQ(model.enterVelocity(3, 2, "50", ""), DrumEntry::entered);
    EXPECT_EQ(placedEvents(model.pattern()).front().tick, 3360);
    ASSERT_EQ(model.cells().size(), 1u);
    EXPECT_EQ(model.cells()[0].column, 2);
}

// A changed velocity replaces the note-on and leaves its note-off; 0 removes the note as
// Delete does; an out-of-range or empty text changes nothing.
TEST_F(DrumGridModelTest, ChangingAndRemovingANote) {
    ASSERT_EQ(type(2, 1, "100"), DrumEntry::entered);
    ASSERT_EQ(type(2, 1, "80"), DrumEntry::entered);
    EXPECT_EQ(placedEvents(model.pattern()),
              (std::vector<PlacedEvent>{{0, {0x99, 35, 80}}, {119, {0x89, 35, 64}}}));
    EXPECT_EQ(type(2, 1, "200"), DrumEntry::outOfRange);
    EXPECT_EQ(type(2, 1, "-1"), DrumEntry::outOfRange);
    EXPECT_EQ(type(2, 1, ""), DrumEntry::unchanged);
    EXPECT_EQ(model.pattern().numberOfEvents(), 2u);
    EXPECT_EQ(type(2, 1, "0"), DrumEntry::deleted);
    EXPECT_EQ(model.pattern().numberOfEvents(), 0u);
    EXPECT_TRUE(model.cells().empty());
    EXPECT_EQ(type(2, 1, "0"), DrumEntry::unchanged);
    EXPECT_EQ(model.pattern().numberOfEvents(), 0u);
}

// Notes entered out of time order are edited and deleted by their own events.
TEST_F(DrumGridModelTest, EditsActOnTheirOwnNotes) {
    type(2, 9, "90");
    type(3, 1, "70");
    type(2, 1, "60");
    type(3, 9, "50");
    ASSERT_EQ(type(2, 9, "91"), DrumEntry::entered);
    for (const DrumCellStruct& cell : model.cells())
        if (cell.row == 3 && cell.column == drumStepColumn(1))
            ASSERT_TRUE(model.deleteNote(cell.position));
    EXPECT_EQ(placedEvents(model.pattern()), (std::vector<PlacedEvent>{{0, {0x99, 35, 60}},
                                                                       {119, {0x89, 35, 64}},
                                                                       {960, {0x99, 35, 91}},
                                                                       {960, {0x99, 36, 50}},
                                                                       {1079, {0x89, 36, 64}},
                                                                       {1079, {0x89, 35, 64}}}));
}

// A note-on without a later note-off of its key stays, and so does its cell.
TEST_F(DrumGridModelTest, NoteWithoutNoteOffIsKept) {
    addAt(model.pattern(), 0, 0x99, 40, 100);
    addAt(model.pattern(), 120, 0x89, 41, 64);
    EXPECT_TRUE(model.deleteNote(1));
    EXPECT_EQ(model.pattern().numberOfEvents(), 2u);
    ASSERT_EQ(model.cells().size(), 1u);
    EXPECT_FALSE(model.deleteNote(2));  // a note-off names no cell
    EXPECT_FALSE(model.deleteNote(3));
}

// Keys outside 35-81, silent note-ons and steps past 32 have no cell but stay; positions
// count every event.
TEST_F(DrumGridModelTest, OnlyGridNotesAreShown) {
    meterFrom(1, 5, 4);  // 20 sixteenths: step 21 is bar 2's first
    addAt(model.pattern(), 0, 0x99, 34, 100);
    addAt(model.pattern(), 0, 0x99, 82, 100);
    addAt(model.pattern(), 0, 0x99, 36, 0);
    addAt(model.pattern(), 120, 0x90, 81, 33);
    addAt(model.pattern(), 2400 + 12 * 120, 0x99, 50, 10);  // bar 2, sixteenth 13: step 33
    addAt(model.pattern(), 2400 + 2400, 0x99, 50, 11);      // bar 3
    const auto cells = model.cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].row, 48);
    EXPECT_EQ(cells[0].column, 3);
    EXPECT_EQ(cells[0].velocity, 33);
    EXPECT_EQ(cells[0].position, 4);
    model.nextBars();
    ASSERT_EQ(model.cells().size(), 1u);
    EXPECT_EQ(model.cells()[0].position, 6);
}

// Backward stops at bar 1; the label names the bars shown.
TEST_F(DrumGridModelTest, MovingTheView) {
    EXPECT_FALSE(model.previousBars());
    EXPECT_EQ(model.barsLabel(), "Bars 1-2");
    for (int i = 0; i < 3; ++i) model.nextBars();
    EXPECT_EQ(model.barsLabel(), "Bars 7-8");
    EXPECT_TRUE(model.previousBars());
    EXPECT_EQ(model.barsLabel(), "Bars 5-6");
}
