#pragma once
// What the data filter dialog shows and stores: the values of its controls for one set of
// criteria, and its OK as a step between the primary and the secondary set. Plain data;
// the dialog (GUI thread) reads and writes the program-wide sets through it.

#include <array>

#include "sequence/DataFilterCriteria.hpp"

// The six kinds in the order of their check boxes.
enum class FilterKind { note, controller, keyAftertouch, program, pitchBend, channelPressure };
inline constexpr int kFilterKinds = 6;

// The controls' values: notes as numbers (the dialog shows their names), MIDI channels 1-16.
struct DataFilterFormStruct {
    std::array<bool, kFilterKinds> kinds{};
    int noteLow = 0, noteHigh = 127;
    int controllerLow = 0, controllerHigh = 127;
    int keyNoteLow = 0, keyNoteHigh = 127;
    int programLow = 0, programHigh = 127;
    int pitchBendLow = -8192, pitchBendHigh = 8191;
    int channelPressureLow = 0, channelPressureHigh = 127;
    int channelLow = 1, channelHigh = 16;
    int velocityLow = 0, velocityHigh = 127;
    int controllerValueLow = 0, controllerValueHigh = 127;
    int keyPressureLow = 0, keyPressureHigh = 127;
    int durationLow = 0, durationHigh = 65535;
    bool useSecondary = false;
};

DataFilterFormStruct formFromCriteria(const DataFilterCriteria& criteria);
// A kind's ranges are stored only while its box is checked; the channels always.
void storeForm(const DataFilterFormStruct& form, DataFilterCriteria& criteria);

class DataFilterModel {
  public:
    enum class OkOutcome { switchedToSecondary, closed };

    DataFilterModel(DataFilterCriteria& primary, DataFilterCriteria& secondary)
        : m_primary(primary), m_secondary(secondary) {}

    bool secondaryMode() const { return m_secondaryMode; }
    // The form of the set being edited.
    DataFilterFormStruct form() const;
    // Stores the form into the set being edited; with "Use Secondary Filter" in primary mode
    // it moves on to the secondary set, else an OK in primary mode switches that set off.
    OkOutcome ok(const DataFilterFormStruct& form);

  private:
    DataFilterCriteria& m_primary;
    DataFilterCriteria& m_secondary;
    bool m_secondaryMode = false;
};
