#include "editing/DialogPresets.hpp"

#include <algorithm>
#include <iterator>

#include "editing/MapWindowLimits.hpp"

namespace {
constexpr unsigned long kDenominatorItems = std::size(kDialogDenominators);
constexpr unsigned long kDefaultDenominatorItem = 2;  // "4"
}  // namespace

SpinPresetStruct numericPreset(long preset, long lowest, long highest) {
    return {preset, std::clamp(preset, lowest, highest)};
}

long acceptedNumber(const SpinPresetStruct& field, long value, long lowest, long highest) {
    if (value == field.shown && field.preset >= 1) return field.preset;
    return std::clamp(value, lowest, highest);
}

ItemPresetStruct denominatorPreset(long preset) {
    for (unsigned long index = 0; index < kDenominatorItems; ++index)
        if (kDialogDenominators[index] == preset) return {preset, index};
    // A note value finer than the last item shows as the last one.
    const bool finer = preset > kDialogDenominators[kDenominatorItems - 1];
    return {preset, finer ? kDenominatorItems - 1 : kDefaultDenominatorItem};
}

long acceptedDenominator(const ItemPresetStruct& field, unsigned long index) {
    if (index == field.shown) return field.preset;
    return kDialogDenominators[std::min(index, kDenominatorItems - 1)];
}
