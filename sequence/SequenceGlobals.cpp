/*
 * Holds the one set of sequence-wide objects that the tracks share, and returns them to their
 * start-up state together.
 */
#include "sequence/SequenceGlobals.hpp"

// Defined in this order so that they are built in it and destroyed in the reverse one.
ILinkedSequence<MeterMapEntry> meterMap(100);
ILinkedSequence<TempoMapEntry> tempoMap(100);
ILinkedSequence<CEvent> globalSysExList(100);
MidiFileHeader sequenceHeader;
IString commentsText;
IString copyrightText;
int programNumbering = 0;

std::atomic<int> currentMeterNumerator{kDefaultMeterNumerator};
std::atomic<int> currentMeterDenominator{kDefaultMeterDenominator};
// 480 ticks a quarter x 4 / 4 x 4 beats gives 1920.
std::atomic<int> currentTicksPerBar{kDefaultDivision * 4 / kDefaultMeterDenominator *
                                    kDefaultMeterNumerator};

// The literals for the current meter must stay equal to the values the initialisers above give.
void resetSequenceGlobals() {
    meterMap.removeAll();
    tempoMap.removeAll();
    globalSysExList.removeAll();
    sequenceHeader = MidiFileHeader();
    commentsText = IString();
    copyrightText = IString();
    programNumbering = 0;
    currentMeterNumerator = 4;
    currentMeterDenominator = 4;
    currentTicksPerBar = 1920;
}
