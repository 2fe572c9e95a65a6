#pragma once
// What a change dialog's field shows for a record's value and what its OK hands back. A
// preset the field cannot show is shown at the nearest value the field holds and handed
// back unchanged when the user left the field alone; anything else comes back inside the
// field's range, so no value out of range reaches the record.

#include <vector>

struct SpinPresetStruct {
    long preset;
    long shown;
};

SpinPresetStruct numericPreset(long preset, long lowest, long highest);
long acceptedNumber(const SpinPresetStruct& field, long value, long lowest, long highest);

// The denominator field: an index into its items (1, 2, 4, 8, 16).
struct ItemPresetStruct {
    long preset;
    unsigned long shown;
};

ItemPresetStruct denominatorPreset(long preset);
long acceptedDenominator(const ItemPresetStruct& field, unsigned long index);
