#include "sequence/DataFilterCriteria.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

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

// Pitch bends are data byte 2 x 128 + data byte 1 (the low seven bits first, as MIDI
// carries them), compared centred: 8192 is 0, 16383 is 8191, 0 is -8192.
TEST_F(PassesDataFilter, PitchBendIsCentred) {
    primaryFilterCriteria.pitchBendLow = 0;
    primaryFilterCriteria.pitchBendHigh = 100;
    secondaryFilterCriteria.includePitchBend = 0;
    EXPECT_EQ(passes({0xE0, 0x00, 0x40}), 1);  // 8192: centre
    EXPECT_EQ(passes({0xE0, 0x64, 0x40}), 1);  // +100
    EXPECT_EQ(passes({0xE0, 0x65, 0x40}), 0);  // +101
    EXPECT_EQ(passes({0xE0, 0x7F, 0x3F}), 0);  // -1
    EXPECT_EQ(passes({0xE0, 0x40, 0x00}), 0);  // -8128, not the centre
    primaryFilterCriteria.pitchBendLow = 8191;
    primaryFilterCriteria.pitchBendHigh = 8191;
    EXPECT_EQ(passes({0xE0, 0x7F, 0x7F}), 1);  // the top of the scale
}

// The bytes mido makes for bends of +-4096 and -1, judged against ranges on either side.
TEST_F(PassesDataFilter, MidoBendsAgainstRanges) {
    FILE* pipe = popen(
        "/usr/bin/python3 -c \"import mido\nfor p in (4096, -4096, -1, 0):\n"
        " print(*mido.Message('pitchwheel', pitch=p).bytes())\" 2>/dev/null",
        "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::vector<int>> bends;
    int status = 0, data1 = 0, data2 = 0;
    while (fscanf(pipe, "%d %d %d", &status, &data1, &data2) == 3)
        bends.push_back({status, data1, data2});
    if (pclose(pipe) != 0 || bends.size() != 4)
        GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing";
    struct RangeCaseStruct {
        int low, high;
        std::vector<int> expected;  // for +4096, -4096, -1, 0
    };
    const std::vector<RangeCaseStruct> cases = {{0, 8191, {1, 0, 0, 1}},
                                                {-8192, -1, {0, 1, 1, 0}},
                                                {4096, 4096, {1, 0, 0, 0}},
                                                {-4096, -4096, {0, 1, 0, 0}},
                                                {-4095, 4095, {0, 0, 1, 1}}};
    secondaryFilterCriteria.includePitchBend = 0;
    for (const RangeCaseStruct& c : cases) {
        primaryFilterCriteria.pitchBendLow = c.low;
        primaryFilterCriteria.pitchBendHigh = c.high;
        for (std::size_t i = 0; i < bends.size(); ++i)
            EXPECT_EQ(passes({bends[i][0], bends[i][1], bends[i][2]}), c.expected[i])
                << c.low << ".." << c.high << " bend " << i;
    }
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

// In a track of several channels a note ends at the first end of its own channel and
// number; the durations found in one walk agree with the single test.
TEST_F(PassesDataFilter, DurationsKeepToTheirChannel) {
    primaryFilterCriteria.durationLow = 50;
    primaryFilterCriteria.durationHigh = 100;
    secondaryFilterCriteria.includeNotes = 0;
    ILinkedSequence<CEvent> events;
    events.addAsLast(eventOf(0, kKindChannel, {0x90, 60, 100}));    // 1: ends at 80
    events.addAsLast(eventOf(0, kKindChannel, {0x91, 60, 100}));    // 2: ends at 200
    events.addAsLast(eventOf(10, kKindChannel, {0x81, 60, 0}));     // wrong channel for 1
    events.addAsLast(eventOf(10, kKindChannel, {0x90, 61, 100}));   // 4: no end
    events.addAsLast(eventOf(80, kKindChannel, {0x90, 60, 0}));     // ends 1
    events.addAsLast(eventOf(90, kKindChannel, {0x91, 60, 100}));   // 6: ends at 200
    events.addAsLast(eventOf(200, kKindChannel, {0x81, 60, 0}));    // ends 6
    events.addAsLast(eventOf(300, kKindChannel, {0x92, 70, 100}));  // 8: ends at 300
    events.addAsLast(eventOf(300, kKindChannel, {0x82, 70, 0}));
    const std::vector<int> expected = {1, 0, 1, 1, 1, 0, 1, 0, 1};
    const NoteDurations durations(events);
    EXPECT_EQ(durations.at(1), 80);
    EXPECT_EQ(durations.at(2), 10);
    EXPECT_EQ(durations.at(4), -1);
    EXPECT_EQ(durations.at(6), 110);
    EXPECT_EQ(durations.at(8), 0);
    for (unsigned p = 1; p <= events.numberOfElements(); ++p) {
        EXPECT_EQ(passesDataFilter(events, p), expected[p - 1]) << p;
        EXPECT_EQ(
            passesDataFilter(primaryFilterCriteria, secondaryFilterCriteria, events, p, durations),
            expected[p - 1])
            << p;
    }
}
