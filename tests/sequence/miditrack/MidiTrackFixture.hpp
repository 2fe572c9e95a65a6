#pragma once
// The program-wide sequence objects put back to their start-up state around each test.

#include <gtest/gtest.h>

#include "sequence/SequenceGlobals.hpp"

class MidiTrackFixture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        meterMap.removeAll();
        tempoMap.removeAll();
        globalSysExList.removeAll();
        sequenceHeader = MidiFileHeader();
        commentsText = IString();
        copyrightText = IString();
        currentMeterNumerator = 4;
        currentMeterDenominator = 4;
        currentTicksPerBar = 1920;
    }
};
