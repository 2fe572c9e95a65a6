/*
 * Collects the texts of a statistics view: file header fields, meter and key, then one row per
 * track with its event count.
 */
#include "views/SequenceStatistics.hpp"

#include "sequence/IMidiTrack.hpp"
#include "sequence/NoteNames.hpp"

SequenceStatistics readSequenceStatistics(const ISequence<IMidiTrack*>& sequence) {
    SequenceStatistics stats;
    // The header and meter come from ITrack's static functions, not from the sequence passed in.
    const MidiFileHeader& header = *ITrack::header();
    stats.type = "Type: " + IString(static_cast<unsigned>(header.format));
    stats.header = "Header: " + header.id;
    stats.timeBase = "TimeBase: " + IString(static_cast<unsigned>(header.division));
    stats.tracks = "No. Tracks: " + IString(static_cast<int>(header.tracks));
    int numerator = 4, denominator = 4;
    ITrack::meterAt(1, numerator, denominator);
    stats.timeSignature = "Time Sig: " + IString(numerator) + "/" + IString(denominator);
    int sharps = 0, minor = 0;
    // The size and null tests must come first, as they guard the call; a result of 0 means a key
    // signature was found.
    const bool hasKey =
        sequence.numberOfElements() >= 1 && sequence.elementAtPosition(1) &&
        sequence.elementAtPosition(1)->findMetaPair(kMetaKeySignature, sharps, minor) == 0;
    stats.key = hasKey ? "Key: " + keySignatureName(sharps, minor) : IString("Key: C+");
    // Positions count from 1 but rows are numbered from 0; a null track shows 0 events.
    for (std::size_t position = 1; position <= sequence.numberOfElements(); ++position) {
        const IMidiTrack* track = sequence.elementAtPosition(position);
        stats.rows.push_back(
            {IString(static_cast<unsigned long>(position - 1)),
             IString(static_cast<unsigned long>(track ? track->numberOfEvents() : 0))});
    }
    return stats;
}
