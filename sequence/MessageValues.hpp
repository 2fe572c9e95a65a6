#pragma once
// Numbers taken from real-time messages, for the engine and the windows.

#include "sequence/MidiMessageStruct.hpp"

// Microseconds per quarter note from data bytes 1-3, most significant first.
int tempoFromMessage(const MidiMessageStruct& message);
// Beats per minute, truncated; 0 for a tempo of 0, which no valid message holds.
int bpmFromMessage(const MidiMessageStruct& message);
// msb x 128 + lsb: a pitch-bend value from its two data bytes.
int fourteenBitValue(int msb, int lsb);
// b / a; 0 when a is 0.
float floatRatio(unsigned a, unsigned b);
