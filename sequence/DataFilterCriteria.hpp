#pragma once
// The data filter's criteria: which events of a bar range cut, copy and quantize touch.
// Two program-wide sets, primary and secondary; an event passes when it matches either.
// They start with the defaults below, only the data filter dialog's OK changes them (GUI
// thread), and they are never saved.

#include <cstdint>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"

struct DataFilterCriteria {
    std::int32_t controllerLow = 0;
    std::int32_t controllerHigh = 127;
    std::int32_t programLow = 0;
    std::int32_t programHigh = 127;
    std::int32_t pitchBendLow = -8192;  // centred: 0 is no bend
    std::int32_t pitchBendHigh = 8191;
    std::int32_t channelLow = 0;  // 0-based
    std::int32_t channelHigh = 15;
    std::int32_t velocityLow = 0;
    std::int32_t velocityHigh = 127;
    std::int32_t controllerValueLow = 0;
    std::int32_t controllerValueHigh = 127;
    std::int32_t keyPressureLow = 0;
    std::int32_t keyPressureHigh = 127;
    std::int32_t durationLow = 0;  // ticks from note on to its note off
    std::int32_t durationHigh = 65535;
    std::int32_t noteLow = 0;
    std::int32_t noteHigh = 127;
    std::int32_t keyNoteLow = 0;
    std::int32_t keyNoteHigh = 127;
    std::int32_t channelPressureLow = 0;
    std::int32_t channelPressureHigh = 127;
    std::int32_t includeNotes = 1;
    std::int32_t includeControllers = 1;
    std::int32_t includeKeyAftertouch = 1;
    std::int32_t includePrograms = 1;
    std::int32_t includePitchBend = 1;
    std::int32_t includeChannelPressure = 1;
};
static_assert(sizeof(DataFilterCriteria) == 28 * sizeof(std::int32_t));

// Written on the GUI thread by the data filter dialog's OK; read on the GUI thread by cut and
// copy and on the quantize worker while the modal quantize window runs, when the dialog
// cannot be open, so they need no lock. A reader must not keep a reference past its edit.
extern DataFilterCriteria primaryFilterCriteria;
extern DataFilterCriteria secondaryFilterCriteria;

// The centre of the pitch-bend scale: the value 8192 (data byte 2 x 128 + data byte 1,
// the low seven bits first as MIDI sends them) is no bend.
inline constexpr int kPitchBendCentre = 8192;

// The durations of a track's notes (in absolute form), found in one walk for all the tests
// of one operation: a note on lasts to the first later note off (or note on of velocity 0)
// of its channel and number.
class NoteDurations {
  public:
    explicit NoteDurations(const ILinkedSequence<CEvent>& events);
    // Ticks from the note on at that 1-based position to its end, -1 when none is found.
    long at(unsigned position) const;

  private:
    std::vector<long> m_durations;  // by 0-based index
};

// 1 when the event at that 1-based position of a track in absolute form passes the
// filter, else 0 (also for a position outside the list).
int passesDataFilter(const ILinkedSequence<CEvent>& events, unsigned position);
// The same against given sets, with the durations found beforehand.
int passesDataFilter(const DataFilterCriteria& primary, const DataFilterCriteria& secondary,
                     const ILinkedSequence<CEvent>& events, unsigned position,
                     const NoteDurations& durations);
