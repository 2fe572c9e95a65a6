#pragma once
// The program-wide sequence objects put back to their start-up state around each test.

#include <gtest/gtest.h>

#include "sequence/SequenceGlobals.hpp"

class MidiTrackFixture : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() { resetSequenceGlobals(); }
};
