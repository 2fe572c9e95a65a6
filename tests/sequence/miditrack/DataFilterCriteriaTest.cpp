#include "sequence/DataFilterCriteria.hpp"

#include <gtest/gtest.h>

#include "sequence/MidiTables.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"

namespace {

class PassesDataFilter : public ::testing::Test {
  protected:
    void TearDown() override {
        primaryFilterCriteria = DataFilterCriteria();
        secondaryFilterCriteria = DataFilterCriteria();
    }
    static int passes(std::initializer_list<int> bytes) {
        ILinkedSequence<CEvent> events;
        events.addAsLast(eventOf(0, kKindChannel, bytes));
        return passesDataFilter(events, 1);
    }
};

}  // namespace

// With the defaults every channel message on channels 0-15 passes, pitch bends of the
// whole scale included (the scale is compared centred).
TEST_F(PassesDataFilter, DefaultsPassEveryChannelMessage) {
    const std::vector<std::vector<int>> messages = {
        {0x90, 60, 100}, {0x8F, 60, 0}, {0xA0, 60, 10},     {0xB5, 7, 100}, {0xC0, 3},
        {0xD0, 50},      {0xE0, 0, 0},  {0xE0, 0x7F, 0x7F}, {0xE0, 0, 0x40}};
    for (const auto& m : messages) {
        ILinkedSequence<CEvent> events;
        CEvent::Bytes bytes;
        for (int b : m) bytes.addAsLast(static_cast<unsigned char>(b));
        events.addAsLast(CEvent(0, kKindChannel, bytes));
        EXPECT_EQ(passesDataFilter(events, 1), 1) << std::hex << m[0];
    }
}

// Pitch bends (data byte 1 x 128 + data byte 2, as everywhere in the program) are
// compared centred: 8192 is 0, 16383 is 8191, 0 is -8192.
TEST_F(PassesDataFilter, PitchBendIsCentred) {
    primaryFilterCriteria.pitchBendLow = 0;
    primaryFilterCriteria.pitchBendHigh = 100;
    secondaryFilterCriteria.includePitchBend = 0;
    EXPECT_EQ(passes({0xE0, 0x40, 0x00}), 1);  // 8192: centre
    EXPECT_EQ(passes({0xE0, 0x40, 0x64}), 1);  // +100
    EXPECT_EQ(passes({0xE0, 0x40, 0x65}), 0);  // +101
    EXPECT_EQ(passes({0xE0, 0x3F, 0x7F}), 0);  // -1
    primaryFilterCriteria.pitchBendLow = 8191;
    primaryFilterCriteria.pitchBendHigh = 8191;
    EXPECT_EQ(passes({0xE0, 0x7F, 0x7F}), 1);  // the top of the scale
}

// The velocity range is honoured for note ons; a note on of velocity 0 is judged by its
// note alone.
TEST_F(PassesDataFilter, VelocityRangeIsHonoured) {
    primaryFilterCriteria.velocityLow = 40;
    primaryFilterCriteria.velocityHigh = 80;
    secondaryFilterCriteria.includeNotes = 0;
    EXPECT_EQ(passes({0x90, 60, 39}), 0);
    EXPECT_EQ(passes({0x90, 60, 40}), 1);
    EXPECT_EQ(passes({0x90, 60, 81}), 0);
    EXPECT_EQ(passes({0x90, 60, 0}), 1);
}

// A note outside the primary range passes when the secondary set includes notes and its
// range holds it; the channel pair is the primary set's only.
TEST_F(PassesDataFilter, SecondarySetAndChannelRange) {
    primaryFilterCriteria.noteHigh = 50;
    secondaryFilterCriteria.noteLow = 60;
    EXPECT_EQ(passes({0x90, 55, 100}), 0);
    EXPECT_EQ(passes({0x90, 65, 100}), 1);
    primaryFilterCriteria.channelHigh = 3;
    EXPECT_EQ(passes({0x94, 40, 100}), 0);
    EXPECT_EQ(passes({0x84, 40, 0}), 0);
}

// A type neither set includes fails; note offs, meta and System Exclusive events pass.
TEST_F(PassesDataFilter, IncludeFlagsAndOtherKinds) {
    primaryFilterCriteria.includeControllers = 0;
    secondaryFilterCriteria.includeControllers = 0;
    EXPECT_EQ(passes({0xB0, 7, 100}), 0);
    EXPECT_EQ(passes({0x80, 60, 0}), 1);
    ILinkedSequence<CEvent> events;
    events.addAsLast(eventOf(0, kKindMeta, {0x51, 0x03, 1, 2, 3}));
    EXPECT_EQ(passesDataFilter(events, 1), 1);
    EXPECT_EQ(passesDataFilter(events, 2), 0);
}

// A note's duration (to its note off of the same number) must lie in the duration range;
// a note without an end is judged by its note range.
TEST_F(PassesDataFilter, DurationRange) {
    primaryFilterCriteria.durationHigh = 100;
    secondaryFilterCriteria.includeNotes = 0;
    ILinkedSequence<CEvent> events;
    events.addAsLast(eventOf(0, kKindChannel, {0x90, 60, 100}));
    events.addAsLast(eventOf(0, kKindChannel, {0x90, 62, 100}));
    events.addAsLast(eventOf(100, kKindChannel, {0x80, 60, 0}));
    events.addAsLast(eventOf(101, kKindChannel, {0x90, 62, 0}));
    events.addAsLast(eventOf(200, kKindChannel, {0x90, 64, 100}));
    EXPECT_EQ(passesDataFilter(events, 1), 1);
    EXPECT_EQ(passesDataFilter(events, 2), 0);
    EXPECT_EQ(passesDataFilter(events, 5), 1);
}
