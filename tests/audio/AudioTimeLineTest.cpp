// The audio time line: x and time of the window's scale, the Position dialog's arithmetic,
// and the ruler's labels and reach.

#include <gtest/gtest.h>

#include "audio/AudioPositionMaths.hpp"
#include "audio/AudioRulerLabels.hpp"
#include "audio/AudioTimeScale.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/ConductorTrack.hpp"

struct ScaleCase {
    unsigned barTicks;
    int beats;
    int time;
    int x;
};

// x = rest / ticksPerPixel + bar width x bars + 34, truncated; every bar is bar 1's length.
// A beat's time lands on its 17-pixel mark, never a pixel short of it by rounding.
TEST(AudioTimeScale, XOfTimeMeasuresEveryBarWithBarOne) {
    const ScaleCase cases[] = {
        {1920, 4, 0, 34},    {1920, 4, 1920, 102}, {1920, 4, 480, 51}, {1920, 4, 3839, 169},
        {1440, 3, 1440, 85}, {1440, 3, 2000, 104}, {960, 4, 960, 102}, {480, 1, 480, 51},
        {1920, 4, 28, 34},   {1920, 4, 29, 35},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.barTicks << "/" << c.beats << " t=" << c.time);
        EXPECT_EQ(AudioTimeScale(c.barTicks, c.beats).xOfTime(c.time), c.x);
    }
}

// Time of x is (x - 34) x ticksPerPixel truncated, and 0 left of the origin.
TEST(AudioTimeScale, TimeOfXIsZeroLeftOfTheOrigin) {
    const AudioTimeScale scale(1920, 4);
    const std::pair<int, int> cases[] = {{0, 0},   {33, 0},     {34, 0},
                                         {35, 28}, {102, 1920}, {51, 480}};
    for (auto [x, time] : cases) EXPECT_EQ(scale.timeOfX(x), time) << "x " << x;
    // A numerator below 1 counts as 1 and never divides by zero.
    const AudioTimeScale one(480, 0);
    EXPECT_EQ(one.beatsPerBar(), 1);
    EXPECT_EQ(one.xOfTime(480), 51);
}

// Bar 2, beat 1, tick 0 at 480 in 4/4 is 1920 at x = 102; the bar is bar 1's everywhere.
TEST(AudioPositionMaths, BarBeatTickGiveTicks) {
    struct {
        int division, n, d, bar, beat, ticks, time;
    } const cases[] = {
        {480, 4, 4, 2, 1, 0, 1920}, {480, 4, 4, 1, 1, 0, 0},    {480, 3, 4, 3, 2, 7, 3367},
        {480, 6, 8, 2, 4, 0, 2160}, {96, 5, 16, 3, 5, 96, 432}, {480, 4, 4, 999, 4, 480, 1918080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "/" << c.d << " " << c.bar << ":" << c.beat);
        EXPECT_EQ(audioPositionTime(c.division, c.n, c.d, c.bar, c.beat, c.ticks), c.time);
    }
    EXPECT_EQ(AudioTimeScale(1920, 4).xOfTime(audioPositionTime(480, 4, 4, 2, 1, 0)), 102);
    const AudioPositionRangesStruct ranges = audioPositionRanges(480, 3);
    EXPECT_EQ(ranges.barMax, 999);
    EXPECT_EQ(ranges.beatMax, 3);
    EXPECT_EQ(ranges.tickMax, 480);
}

class AudioRulerTest : public ::testing::Test {
  protected:
    void SetUp() override { resetSequenceGlobals(); }
    void TearDown() override { resetSequenceGlobals(); }
    std::string label(int bar) {
        return audioRulerLabel(audioRulerTime, &conductor, sequenceHeader.division, bar);
    }
    IMidiTrack conductor{1, nullptr, nullptr};
};

// Each label is the time at which its bar starts, every earlier bar with its own meter and
// tempo: 4/4 at 120 gives 2 s a bar, 6/8 1.5 s; a tempo change to 60 BPM at bar 3 leaves
// bar 3's own label where bars 1 and 2 end.
TEST_F(AudioRulerTest, TimeLabelsAreWhereEachBarStarts) {
    fillConductor(conductor, {timeSignature(0, 4, 2), tempoEvent(0, 500000)});
    EXPECT_EQ(label(1), "000:00:00:00");
    EXPECT_EQ(label(2), "000:00:02:00");
    EXPECT_EQ(label(3), "000:00:04:00");
    EXPECT_EQ(audioRulerLabel(audioRulerBeats, &conductor, 480, 3), "3");

    conductor.clear();
    fillConductor(conductor, {timeSignature(0, 6, 3), tempoEvent(0, 500000)});
    EXPECT_EQ(label(2), "000:00:01:50");
    EXPECT_EQ(label(3), "000:00:03:00");

    conductor.clear();
    fillConductor(conductor,
                  {timeSignature(0, 4, 2), tempoEvent(0, 500000), tempoEvent(2 * 1920, 1000000)});
    EXPECT_EQ(label(3), "000:00:04:00");
    EXPECT_EQ(label(4), "000:00:08:00");
    EXPECT_EQ(label(5), "000:00:12:00");
}

// An odd tempo adds up over the bars and is truncated once, at the end.
TEST_F(AudioRulerTest, TimeLabelsTruncateOnce) {
    fillConductor(conductor, {timeSignature(0, 4, 2), tempoEvent(0, 500001)});
    // 400 bars of 2000.004 ms: 800001.6 ms.
    EXPECT_EQ(audioBarStartMs(&conductor, 480, 401), 800001u);
    EXPECT_EQ(audioRulerTimeText(3600000 + 61 * 1000 + 990), "001:01:01:99");
}

// A ruler of 1400 pixels in 4/4 labels 21 bars (the last starts at 1394); one more bar
// needs 1530 pixels; with one beat a bar each bar is 17 pixels.
TEST(AudioRulerReach, BarsUpToTheRightEdge) {
    EXPECT_EQ(audioRulerBarsUpTo(1399, 4), 21);
    EXPECT_EQ(audioRulerBarsUpTo(1394, 4), 21);
    EXPECT_EQ(audioRulerBarsUpTo(1393, 4), 20);
    EXPECT_EQ(audioRulerBarsUpTo(33, 4), 0);
    EXPECT_EQ(audioRulerWidthFor(22, 4), 1530);
    EXPECT_EQ(audioRulerWidthFor(3, 1), 85);
    EXPECT_EQ(audioRulerBarsUpTo(84, 0), 3);
}
