#pragma once
// What the Controllers window shows and sends: the value field as the chosen controller
// sets it, and the Control Change messages of one Transmit. Plain data, GUI thread.

#include <vector>

#include "sequence/MidiMessageStruct.hpp"
#include "views/ControllerTable.hpp"

struct ControllerValueFieldStruct {
    int lowest = 0;
    int highest = kCoarseValueMax;
    int value = 0;
    bool enabled = true;
};

class ControllersModel {
  public:
    static constexpr int noRow = -1;

    // Row 0-50; another row changes nothing. The field's value is the one shown before.
    void choose(int row, ControllerValueFieldStruct& field);
    int chosenRow() const { return m_row; }
    bool canTransmit() const { return m_row != noRow; }
    const char* helpText() const;

    // Channel 1-16 and the field's value. A fine row sends the coarse controller with the
    // value div 128 first and then its own with the value mod 128; empty without a row.
    std::vector<MidiMessageStruct> messages(unsigned source, int channel, int value) const;

  private:
    int m_row = noRow;
};

// The controller that carries the upper seven bits of a fine one.
int coarseControllerOf(int fineController);
