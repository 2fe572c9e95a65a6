#pragma once
// The program-wide objects of the sequence. They live from start to end of the program.
// The maps, lists and texts are changed on the GUI thread only, while the engine's threads
// are parked and no worker thread reads them.

#include <atomic>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/MeterMapEntry.hpp"
#include "sequence/MidiFileHeader.hpp"
#include "sequence/TempoMapEntry.hpp"

// One entry per time signature of track 1, in time order (entries are held by value).
extern ILinkedSequence<MeterMapEntry> meterMap;
// One entry per tempo event of track 1, in time order.
extern ILinkedSequence<TempoMapEntry> tempoMap;
// The System Exclusive messages of the sequence and their description events.
extern ILinkedSequence<CEvent> globalSysExList;
extern MidiFileHeader sequenceHeader;
extern IString commentsText;
extern IString copyrightText;
// How the grid numbers programs: 0 shows the stored program (0-127), 1 shows it + 1
// (1-128). The track editor sets it from the patch-name settings; GUI thread.
extern int programNumbering;

// The current meter that ITrack::ticksPerBar leaves behind for callers that read it right
// after the call. Written by whichever thread calls ticksPerBar; worker threads must not
// rely on it and use barMeter (BarArithmetic.hpp), which returns its result instead.
extern std::atomic<int> currentMeterNumerator;
extern std::atomic<int> currentMeterDenominator;
extern std::atomic<int> currentTicksPerBar;

// Puts every object above back to its start-up state (an empty map is 4/4 at 480 ticks).
void resetSequenceGlobals();
