/*
 * Turns short argument lists into events by way of makeEvent, flattens tracks and events into int
 * vectors that tests can compare whole, and resets shared state around fixture tests.
 */
#pragma once
// Small builders of events and tracks for the sequence tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "sequence/CEvent.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/SequenceGlobals.hpp"

inline CEvent makeEvent(int time, unsigned char kind, std::initializer_list<int> bytes) {
    CEvent::Bytes list;
    for (int b : bytes) list.addAsLast(static_cast<unsigned char>(b));
    return CEvent(time, static_cast<char>(kind), list);
}

// The channel counts from 0 and is added to the status, so 3 gives 0x93; 16 would spill into 0xA0,
// another message.
inline CEvent noteOn(int time, int note = 60, int velocity = 100, int channel = 0) {
    return makeEvent(time, kKindChannel, {0x90 + channel, note, velocity});
}

// The denominator is passed as a power of two: numerator 6 with exponent 3 means 6/8.
inline CEvent timeSignature(int time, int numerator, int exponent) {
    return makeEvent(time, kKindMeta, {0x58, 0x04, numerator, exponent, 0x18, 0x08});
}

// The tempo is split high byte first, so 500000 becomes 07 A1 20; bits above 24 are dropped.
inline CEvent tempoEvent(int time, int microseconds = 500000) {
    return makeEvent(
        time, kKindMeta,
        {0x51, 0x03, (microseconds >> 16) & 0xFF, (microseconds >> 8) & 0xFF, microseconds & 0xFF});
}

// Times come back as stored, deltas or absolute depending on the track's current form.
inline std::vector<int> eventTimes(const ITrack& track) {
    std::vector<int> times;
    for (const CEvent& event : track.events()) times.push_back(event.time());
    return times;
}

inline std::vector<int> eventBytes(const CEvent& event) {
    std::vector<int> bytes;
    for (unsigned char b : event.bytes()) bytes.push_back(b);
    return bytes;
}

// Puts the program-wide sequence objects back to their start-up state around each test.
class SequenceStateTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() { resetSequenceGlobals(); }
};
