// The tempo map's rows over track 1, their edits and Apply.

#include <gtest/gtest.h>

#include "editing/TempoMapModel.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/ConductorTrack.hpp"

namespace {

class TempoMapModel : public SequenceStateTest {
  protected:
    IMidiTrack track{1, nullptr, nullptr};
    TempoMapContext context{&meterMap, 480};
};

struct ShownRow {
    const char* bar;
    const char* tempo;
    int tick;
};

}  // namespace

// Rows show the bar through the meter map, the truncated float bpm, and skip tempo events
// that are cut short or of 0 microseconds; no tempo event gives the default row.
TEST_F(TempoMapModel, FillingFromTrackOne) {
    const struct {
        const char* name;
        std::vector<CEvent> events;
        std::vector<ShownRow> rows;
    } cases[] = {
        {"no tempo", {noteOn(0)}, {{"   1", "120", 0}}},
        {"float quotient", {tempoEvent(0, 397351)}, {{"   1", "151", 0}}},
        {"after a meter change",
         {timeSignature(0, 4, 2), timeSignature(7680, 3, 2), tempoEvent(13440, 500000)},
         {{"   9", "120", 13440}}},
        {"damaged skipped",
         {makeEvent(0, kKindMeta, {0x51, 0x02, 0x07, 0xA1}), tempoEvent(0, 0),
          makeEvent(960, kKindMeta, {0x51}), tempoEvent(1920, 600000)},
         {{"   2", "100", 1920}}},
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
        const std::vector<TempoMapRow> rows = readTempoRows(conductor, context);
        ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(tempoBarText(rows[i]), c.rows[i].bar) << c.name;
            EXPECT_EQ(tempoText(rows[i]), c.rows[i].tempo) << c.name;
            EXPECT_EQ(rows[i].tick, c.rows[i].tick) << c.name;
        }
    }
}

// The single-precision quotients, both ways: double arithmetic would give 150 and 397350.
TEST_F(TempoMapModel, FloatQuotients) {
    EXPECT_EQ(bpmFromMicroseconds(397351), 151);
    EXPECT_EQ(microsecondsFromBpm(151), 397351u);
    EXPECT_EQ(microsecondsFromBpm(120), 500000u);
    EXPECT_EQ(bpmFromMicroseconds(500001), 119);
}

// Apply writes the default row as 07 A1 20 and an edited 151 bpm as 06 10 27.
TEST_F(TempoMapModel, ApplyGoldenBytes) {
    fillConductor(track, {noteOn(0), noteOn(3000)});
    std::vector<TempoMapRow> rows = readTempoRows(track, context);
    rows.push_back(addedTempoRow());
    BarStruct edit = tempoBarStruct(rows[1], track, 480);
    edit.bar = 2;
    edit.tempo = 151;
    acceptTempoEdit(rows[1], edit, context);
    ASSERT_EQ(applyTempoRows(track, rows), 0);
    const std::vector<PlacedBytes> expected = {{0, {0x51, 0x03, 0x07, 0xA1, 0x20}},
                                               {1920, {0x51, 0x03, 0x06, 0x10, 0x27}}};
    EXPECT_EQ(metaEventsOf(track, 0x51), expected);
    ASSERT_EQ(tempoMap.numberOfElements(), 2u);
    EXPECT_EQ(tempoMap.elementAtPosition(2).bar, 2);
    EXPECT_EQ(track.isAbsolute(), 0);
}

// An edited row's tick comes from its bar through the meter map, bar by bar: with 4/4 in
// bars 1-4 and 3/4 after, bar 9 starts at 13440; the shared first meter is handed on.
TEST_F(TempoMapModel, EditedRowAfterMeterChange) {
    fillConductor(track, {timeSignature(0, 4, 2), timeSignature(7680, 3, 2), tempoEvent(0)});
    std::vector<TempoMapRow> rows = readTempoRows(track, context);
    BarStruct edit = tempoBarStruct(rows[0], track, 480);
    EXPECT_EQ(edit.numerator, 4);
    EXPECT_EQ(edit.ticksPerQuarter, 480);
    edit.bar = 9;
    acceptTempoEdit(rows[0], edit, context);
    EXPECT_EQ(rows[0].tick, 13440);
    EXPECT_EQ(tempoBarText(rows[0]), "   9");
    ASSERT_EQ(applyTempoRows(track, rows), 0);
    EXPECT_EQ(metaEventsOf(track, 0x51),
              (std::vector<PlacedBytes>{{13440, eventBytes(tempoEvent(0))}}));
    EXPECT_EQ(tempoMap.elementAtPosition(1).bar, 9);
}

// An OK that changes nothing leaves the row unedited, so a 500001 stays 500001 rather than
// going through 119 bpm; a tempo under 4 bpm keeps its bytes when only its bar moves.
TEST_F(TempoMapModel, UneditedValueKeepsItsBytes) {
    fillConductor(track, {tempoEvent(0, 500001), tempoEvent(960, 0xF00000)});
    std::vector<TempoMapRow> rows = readTempoRows(track, context);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(tempoText(rows[1]), "3");
    acceptTempoEdit(rows[0], tempoBarStruct(rows[0], track, 480), context);
    EXPECT_FALSE(rows[0].edited);
    BarStruct move = tempoBarStruct(rows[1], track, 480);
    move.bar = 3;
    acceptTempoEdit(rows[1], move, context);
    ASSERT_EQ(applyTempoRows(track, rows), 0);
    const std::vector<PlacedBytes> expected = {{0, eventBytes(tempoEvent(0, 500001))},
                                               {3840, eventBytes(tempoEvent(0, 0xF00000))}};
    EXPECT_EQ(metaEventsOf(track, 0x51), expected);
}

// Rows are not sorted: at one tick the later row's event lands first; no rows, no tempo.
TEST_F(TempoMapModel, RowOrderAndEmptyMap) {
    fillConductor(track, {noteOn(0)});
    std::vector<TempoMapRow> rows = {addedTempoRow(), addedTempoRow()};
    BarStruct edit = tempoBarStruct(rows[1], track, 480);
    edit.tempo = 60;
    acceptTempoEdit(rows[1], edit, context);
    ASSERT_EQ(applyTempoRows(track, rows), 0);
    const std::vector<PlacedBytes> expected = {{0, {0x51, 0x03, 0x0F, 0x42, 0x40}},
                                               {0, {0x51, 0x03, 0x07, 0xA1, 0x20}}};
    EXPECT_EQ(metaEventsOf(track, 0x51), expected);
    ASSERT_EQ(applyTempoRows(track, {}), 0);
    EXPECT_TRUE(metaEventsOf(track, 0x51).empty());
    EXPECT_EQ(tempoMap.numberOfElements(), 0u);
}
