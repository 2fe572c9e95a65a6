#pragma once
// The lines and the track rows of the sequence statistics, read once from the sequence.
// GUI thread.

#include <vector>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"

class IMidiTrack;

struct StatisticsTrackRow {
    IString track;   // position in the sequence from 0
    IString events;  // the number of events
};

struct SequenceStatistics {
    IString type, header, timeBase, tracks, timeSignature, key;
    std::vector<StatisticsTrackRow> rows;
};

// From the header record, track 1's first key signature and bar 1's meter; an empty
// sequence gives the header's lines, "Key: C+" and no rows.
SequenceStatistics readSequenceStatistics(const ISequence<IMidiTrack*>& sequence);
