// The meter map's rows over track 1, their edits, the ticks Apply writes and Apply.

#include <gtest/gtest.h>

#include "editing/MeterMapModel.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/ConductorTrack.hpp"

namespace {

class MeterMapModel : public SequenceStateTest {
  protected:
    IMidiTrack track{1, nullptr, nullptr};
};

MeterMapRow rowAt(int bar, int numerator, int denominator, int tick, bool edited) {
    MeterMapRow row;
    row.bar = bar;
    row.numerator = numerator;
    row.denominator = denominator;
    row.tick = tick;
    row.edited = edited;
    return row;
}

}  // namespace

// The meter text shows the note value; bars count through the meter map; time signatures
// too short, of numerator 0 or of an exponent above 6 get no row.
TEST_F(MeterMapModel, FillingFromTrackOne) {
    const struct {
        const char* name;
        std::vector<CEvent> events;
        std::vector<std::pair<const char*, const char*>> rows;
    } cases[] = {
        {"no time signature", {noteOn(0)}, {{"   1", "4/4"}}},
        {"note value", {timeSignature(0, 12, 3)}, {{"   1", "12/8"}}},
        {"after a meter change",
         {timeSignature(0, 3, 2), timeSignature(2880, 4, 2), timeSignature(6720, 5, 5)},
         {{"   1", "3/4"}, {"   3", "4/4"}, {"   5", "5/32"}}},
        {"damaged skipped",
         {makeEvent(0, kKindMeta, {0x58, 0x01, 0x03}), timeSignature(0, 0, 2),
          timeSignature(0, 3, 7), timeSignature(1920, 6, 3)},
         {{"   2", "6/8"}}},
    };
    for (const auto& c : cases) {
        resetSequenceGlobals();
        IMidiTrack conductor(1, nullptr, nullptr);
        int previous = 0;
        for (CEvent event : c.events) {
            const int tick = event.time();
            event.setTime(tick - previous);
            previous = tick;
            conductor.appendEvent(event);
        }
        conductor.rebuildMeterMap();
        const std::vector<MeterMapRow> rows = readMeterRows(conductor, meterMap, 480);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(meterBarText(rows[i]), c.rows[i].first) << c.name;
            EXPECT_EQ(meterText(rows[i]), c.rows[i].second) << c.name;
        }
    }
}

// Apply writes an edited or added row as 58 04 nn exponent 18 08.
TEST_F(MeterMapModel, ApplyGoldenBytes) {
    fillConductor(track, {noteOn(0)});
    std::vector<MeterMapRow> rows = readMeterRows(track, meterMap, 480);
    rows.push_back(addedMeterRow());
    rows.push_back(addedMeterRow());
    acceptMeterEdit(rows[1], {3, 3, 4, 480});
    acceptMeterEdit(rows[2], {5, 7, 16, 480});
    ASSERT_EQ(applyMeterRows(track, rows), 0);
    const std::vector<PlacedBytes> expected = {{0, {0x58, 0x04, 0x04, 0x02, 0x18, 0x08}},
                                               {3840, {0x58, 0x04, 0x03, 0x02, 0x18, 0x08}},
                                               {6720, {0x58, 0x04, 0x07, 0x04, 0x18, 0x08}}};
    EXPECT_EQ(metaEventsOf(track, 0x58), expected);
    ASSERT_EQ(meterMap.numberOfElements(), 3u);
    EXPECT_EQ(meterMap.elementAtPosition(3).bar, 5);
}

// An edited row and every row after it in bar order start their bar as the rows before
// them count it (the row's own meter never counts); rows before the first edited one keep
// their ticks, even off a bar line.
TEST_F(MeterMapModel, TicksOfEditedRows) {
    const struct {
        const char* name;
        std::vector<MeterMapRow> rows;
        std::vector<int> ticks;
    } cases[] = {
        {"only 4/4 before", {rowAt(1, 4, 4, 0, false), rowAt(5, 3, 4, 0, true)}, {0, 7680}},
        {"after a 3/4 at bar 3",
         {rowAt(1, 4, 4, 0, false), rowAt(3, 3, 4, 3840, false), rowAt(5, 6, 8, 0, true)},
         {0, 3840, 6720}},
        {"later rows follow, earlier keep",
         {rowAt(1, 4, 4, 100, false), rowAt(4, 5, 4, 9999, false), rowAt(2, 3, 4, 0, true)},
         {100, 1920 + 1440 * 2, 1920}},
        {"bars before the first row are 4/4", {rowAt(3, 2, 4, 0, true)}, {3840}},
        {"nothing edited", {rowAt(2, 3, 4, 77, false)}, {77}},
    };
    for (const auto& c : cases) EXPECT_EQ(meterRowTicks(c.rows, 480), c.ticks) << c.name;
}

// A meter Apply rebuilds the tempo map too: a tempo at 6720 lies in bar 4 under 4/4, in
// bar 5 once bar 3 turns 3/4.
TEST_F(MeterMapModel, TempoMapBarsAfterApply) {
    fillConductor(track, {timeSignature(0, 4, 2), tempoEvent(6720)});
    ASSERT_EQ(tempoMap.elementAtPosition(1).bar, 4);
    std::vector<MeterMapRow> rows = readMeterRows(track, meterMap, 480);
    rows.push_back(addedMeterRow());
    acceptMeterEdit(rows[1], {3, 3, 4, 480});
    ASSERT_EQ(applyMeterRows(track, rows), 0);
    EXPECT_EQ(tempoMap.elementAtPosition(1).bar, 5);
}

// The current meter ends at the last bar-1 row of the list, and at 4/4 with no bar-1 row.
TEST_F(MeterMapModel, CurrentMeterAfterApply) {
    fillConductor(track, {noteOn(0)});
    std::vector<MeterMapRow> rows = {addedMeterRow(), addedMeterRow()};
    acceptMeterEdit(rows[0], {1, 3, 4, 480});
    acceptMeterEdit(rows[1], {1, 6, 8, 480});
    ASSERT_EQ(applyMeterRows(track, rows), 0);
    EXPECT_EQ(currentMeterNumerator, 6);
    EXPECT_EQ(currentMeterDenominator, 8);
    EXPECT_EQ(currentTicksPerBar, 1440);

    rows = {addedMeterRow()};
    acceptMeterEdit(rows[0], {2, 3, 4, 480});
    ASSERT_EQ(applyMeterRows(track, rows), 0);
    EXPECT_EQ(currentMeterNumerator, 4);
    EXPECT_EQ(currentMeterDenominator, 4);
    EXPECT_EQ(ITrack::ticksPerBar(1), 1920u);
}

// A row whose bar starts beyond what a track can hold is refused with the track as it was.
TEST_F(MeterMapModel, ApplyRefusesTicksBeyondTheTrack) {
    sequenceHeader.division = 960;
    fillConductor(track, {timeSignature(0, 4, 2), noteOn(100)});
    const std::string before = chunkOf(track);
    std::vector<MeterMapRow> rows = readMeterRows(track, meterMap, 960);
    acceptMeterEdit(rows[0], {1, 24, 1, 960});
    rows.push_back(addedMeterRow());
    acceptMeterEdit(rows[1], {9999, 4, 4, 960});
    EXPECT_EQ(applyMeterRows(track, rows), -1);
    EXPECT_EQ(chunkOf(track), before);
    EXPECT_EQ(meterMap.elementAtPosition(1).numerator, 4);
}
