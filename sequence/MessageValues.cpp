/*
 * Works out tempo, beats per minute, 14-bit values and ratios by plain arithmetic that keeps no
 * state.
 */
#include "sequence/MessageValues.hpp"

int tempoFromMessage(const MidiMessageStruct& message) {
    return (message.data1 << 16) | (message.data2 << 8) | message.data3;
}

int bpmFromMessage(const MidiMessageStruct& message) {
    const int tempo = tempoFromMessage(message);
    if (tempo == 0) return 0;
    // A tempo of 700000 gives 85.7, cut to 85.
    return static_cast<int>(60000000.0 / tempo);
}

int fourteenBitValue(int msb, int lsb) {
    return (msb << 7) | lsb;
}

float floatRatio(unsigned a, unsigned b) {
    if (a == 0) return 0.0f;
    return static_cast<float>(b) / static_cast<float>(a);
}
