// What the change dialogs' fields show for a preset and hand back at OK.

#include <gtest/gtest.h>

#include "editing/DialogPresets.hpp"

// A preset the field cannot show is kept while the field is left alone; a changed or
// typed value comes back inside the range.
TEST(DialogPresets, NumericFields) {
    const struct {
        long preset, lowest, highest, shown, typed, accepted;
    } cases[] = {
        {3, 8, 500, 8, 8, 3},                 // tempo under 8 bpm, left alone
        {3, 8, 500, 8, 9, 9},                 // ... spun up
        {12000, 1, 9999, 9999, 9999, 12000},  // bar past 9999
        {12, 1, 9999, 12, 0, 1},              // typed below
        {96, 8, 500, 96, 700, 500},           // typed above
        {6, 1, 24, 6, 6, 6},
    };
    for (const auto& c : cases) {
        const SpinPresetStruct field = numericPreset(c.preset, c.lowest, c.highest);
        EXPECT_EQ(field.shown, c.shown) << c.preset;
        EXPECT_EQ(acceptedNumber(field, c.typed, c.lowest, c.highest), c.accepted) << c.preset;
    }
}

// 32 and 64 show as "16" and stay when left alone; other items give their note value.
TEST(DialogPresets, DenominatorField) {
    const struct {
        long preset;
        unsigned long shown, chosen;
        long accepted;
    } cases[] = {{8, 3, 3, 8}, {8, 3, 4, 16}, {32, 4, 4, 32}, {64, 4, 0, 1}, {4, 2, 2, 4}};
    for (const auto& c : cases) {
        const ItemPresetStruct field = denominatorPreset(c.preset);
        EXPECT_EQ(field.shown, c.shown) << c.preset;
        EXPECT_EQ(acceptedDenominator(field, c.chosen), c.accepted) << c.preset;
    }
}
