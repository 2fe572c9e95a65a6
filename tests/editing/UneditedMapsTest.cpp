// Applying both maps unchanged gives back track 1 byte for byte, whatever the windows could
// not have written themselves.

#include <gtest/gtest.h>

#include "editing/MeterMapModel.hpp"
#include "editing/TempoMapModel.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/ConductorTrack.hpp"

namespace {

// A tempo of 500001 us, a 6/8 of 36 clocks per click, an exponent-5 time signature, a tempo
// after the meter change, other conductor events between and at the same ticks.
void fillFixture(IMidiTrack& track) {
    fillConductor(track, {makeEvent(0, kKindMeta, {0x01, 0x02, 'h', 'i'}),
                          makeEvent(0, kKindMeta, {0x58, 0x04, 0x06, 0x03, 0x24, 0x08}),
                          makeEvent(0, kKindMeta, {0x59, 0x02, 0x00, 0x00}), tempoEvent(0, 500001),
                          makeEvent(960, kKindMeta, {0x06, 0x01, 'A'}),
                          makeEvent(5760, kKindMeta, {0x58, 0x04, 0x07, 0x05, 0x18, 0x08}),
                          makeEvent(5760, kKindMeta, {0x06, 0x01, 'B'}), tempoEvent(7020, 400000),
                          makeEvent(7500, kKindMeta, {0x2F, 0x00})});
}

}  // namespace

class UneditedMaps : public SequenceStateTest {};

TEST_F(UneditedMaps, ApplyGivesBackTrackOneByteForByte) {
    IMidiTrack track(1, nullptr, nullptr);
    fillFixture(track);
    const std::string before = chunkOf(track);

    const TempoMapContext context{&meterMap, 480};
    std::vector<TempoMapRow> tempoRows = readTempoRows(track, context);
    ASSERT_EQ(tempoRows.size(), 2u);
    EXPECT_EQ(tempoText(tempoRows[0]), "119");
    EXPECT_EQ(tempoBarText(tempoRows[1]), "   8");  // 4 bars of 6/8, 3 of 7/32
    for (TempoMapRow& row : tempoRows)
        acceptTempoEdit(row, tempoBarStruct(row, track, 480), context);
    ASSERT_EQ(applyTempoRows(track, tempoRows), 0);
    EXPECT_EQ(chunkOf(track), before);

    std::vector<MeterMapRow> meterRows = readMeterRows(track, meterMap, 480);
    ASSERT_EQ(meterRows.size(), 2u);
    EXPECT_EQ(meterText(meterRows[1]), "7/32");
    for (MeterMapRow& row : meterRows) acceptMeterEdit(row, meterStructOf(row, 480));
    ASSERT_EQ(applyMeterRows(track, meterRows), 0);
    EXPECT_EQ(chunkOf(track), before);
    EXPECT_EQ(tempoMap.elementAtPosition(2).bar, 8);
}
