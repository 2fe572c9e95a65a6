/*
 * Turns a chosen controller row and a value into Control Change messages, and sets up the value
 * field to suit the row. choose comes first: it stores the row that helpText and messages read,
 * and until then there is a default text and nothing to send. Sending is left to the caller.
 */
#include "views/ControllersModel.hpp"

#include <algorithm>

namespace {

constexpr int kNrpnFine = 98;
constexpr int kRpnFine = 100;
constexpr int kFineOffset = 32;
constexpr int kControlChange = 0xB0;

// Channels 1-16 become the low nibble 0-15, so 10 gives 0xB9; clamping keeps other channels from
// spilling into the upper nibble.
MidiMessageStruct controlChange(unsigned source, int channel, int controller, int value) {
    MidiMessageStruct message;
    message.instance = source;
    message.status = static_cast<std::uint8_t>(kControlChange + std::clamp(channel, 1, 16) - 1);
    message.data1 = static_cast<std::uint8_t>(controller);
    message.data2 = static_cast<std::uint8_t>(value & 0x7F);
    return message;
}

}  // namespace

// The parameter-number pairs have the fine part one below the coarse one; elsewhere it lies 32
// above, as 42 does for 10.
int coarseControllerOf(int fineController) {
    if (fineController == kNrpnFine || fineController == kRpnFine) return fineController + 1;
    return fineController - kFineOffset;
}

void ControllersModel::choose(int row, ControllerValueFieldStruct& field) {
    if (row < 0 || row >= kControllerRows) return;
    m_row = row;
    switch (controllerRows()[std::size_t(row)].mode) {
        case ControllerValueMode::coarse:
            field = {0, kCoarseValueMax, kCoarseStartValue, true};
            break;
        case ControllerValueMode::fine:
            // The value stays, so 63 left by a coarse row now means 63 of 16383.
            field.lowest = 0;
            field.highest = kFineValueMax;
            field.enabled = true;
            break;
        case ControllerValueMode::disabled:
            field.enabled = false;
            break;
    }
}

const char* ControllersModel::helpText() const {
    return m_row == noRow ? "Controllers" : controllerRows()[std::size_t(m_row)].help;
}

std::vector<MidiMessageStruct> ControllersModel::messages(unsigned source, int channel,
                                                          int value) const {
    if (m_row == noRow) return {};
    const ControllerRowStruct& row = controllerRows()[std::size_t(m_row)];
    switch (row.mode) {
        case ControllerValueMode::disabled:
            return {controlChange(source, channel, row.number, 0)};
        case ControllerValueMode::coarse:
            return {controlChange(source, channel, row.number, std::clamp(value, 0, 127))};
        case ControllerValueMode::fine: {
            // Fourteen bits split into two sevens: 1000 becomes 7 and 104.
            const int whole = std::clamp(value, 0, kFineValueMax);
            return {controlChange(source, channel, coarseControllerOf(row.number), whole / 128),
                    controlChange(source, channel, row.number, whole % 128)};
        }
    }
    return {};
}
