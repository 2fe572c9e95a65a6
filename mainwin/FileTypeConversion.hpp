#pragma once
// The three conversions of File > Convert on the sequence in memory: type 0 merges every
// track into one, type 1 splits a single track into a conductor track and one track per
// MIDI channel, "KSeq" makes the sequence native. Nothing is written to disk; the tracks,
// the header and the current file name's final extension change. The new tracks have no
// grid or wrapper yet: the caller lays out the grid and attaches them (IMidiTrack::attach).
// GUI thread, engine parked.

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiFileHeader.hpp"

struct ConversionTargetStruct {
    ISequence<IMidiTrack*>& tracks;
    MidiFileHeader& header;
    IString& fileName;
};

// Which items of File > Convert (and Track > Merge) the sequence's type offers.
struct ConvertMenuStateStruct {
    bool type0 = false;
    bool type1 = false;
    bool typeNative = false;
    bool merge = false;
};

// True when any track holds an event; otherwise the conversions show "Sequence is empty
// - Cannot convert" and change nothing.
bool checkForValidSequence(const ISequence<IMidiTrack*>& tracks);
ConvertMenuStateStruct convertMenuState(const MidiFileHeader& header);

// Each returns false (nothing changed) for a sequence without events.
// Every channel message, System Exclusive message and tempo, time-signature and key event
// in one track, in time order; at one tick in track order, then each track's own order.
bool convertToType0(ConversionTargetStruct target);
// A native sequence only becomes a Standard MIDI one. Otherwise every meta and System
// Exclusive event goes to track 1, channel messages to one track per channel in the
// order the channels first appear.
bool convertToType1(ConversionTargetStruct target);
// Format 0 is split first; then the tag becomes "KSeq".
bool convertToTypeM(ConversionTargetStruct target);
