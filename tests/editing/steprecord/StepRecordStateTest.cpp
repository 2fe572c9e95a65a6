// Step recording's position: step and note sizes as fractions of the bar, the bar and beat
// the counters show, Go to, and the meters the counters were not made for.

#include "editing/StepRecordState.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ILinkedSequence<MeterMapEntry> meters(std::initializer_list<MeterMapEntry> entries) {
    ILinkedSequence<MeterMapEntry> map;
    for (const MeterMapEntry& entry : entries) map.addAsLast(entry);
    return map;
}

// One move of a script: a step kind chosen, then an advance (+) or a back up (-).
struct Move {
    int kind;
    int direction;
};

std::string afterMoves(StepRecordState& state, const std::vector<Move>& moves) {
    for (const Move& move : moves) {
        state.chooseStep(move.kind);
        if (move.direction > 0) state.advance();
        if (move.direction < 0) state.backUp();
    }
    return state.displayText();
}

constexpr int kWhole = 0, kHalf = 1, kQuarter = 2, kQuarterTriplet = 3, kEighth = 4, kSixteenth = 6,
              kSixteenthTriplet = 7;

}  // namespace

// Every size is a fraction of bar 1's length, triplets two thirds of their plain value.
TEST(StepRecordState, SizesAreFractionsOfTheBar) {
    const struct {
        int numerator;
        unsigned division;
        int ticks[kStepKinds];
    } cases[] = {
        {4, 480, {1920, 960, 480, 320, 240, 160, 120, 80, 60, 40}},
        {3, 480, {1440, 720, 360, 240, 180, 120, 90, 60, 45, 30}},
        {4, 96, {384, 192, 96, 64, 48, 32, 24, 16, 12, 8}},
    };
    for (const auto& c : cases) {
        const auto map = meters({{c.numerator, 4, 1}});
        StepRecordState state(map, c.division);
        EXPECT_EQ(state.stepSize(), c.ticks[0]);
        EXPECT_EQ(state.duration(), c.ticks[0] - 1);
        for (int kind = 0; kind < kStepKinds; ++kind) {
            state.chooseStep(kind);
            EXPECT_EQ(state.stepSize(), c.ticks[kind]) << c.numerator << " kind " << kind;
            EXPECT_EQ(state.duration(), c.ticks[kind] - 1) << "the default follows the step";
            state.chooseDuration(kind);
            EXPECT_EQ(state.duration(), c.ticks[kind]);
            state.chooseDuration(kDurationStepMinusOne);
        }
    }
}

// A duration chosen by its own button stays when the step changes; "Step Size - 1"
// follows every later step choice.
TEST(StepRecordState, DurationFollowsTheStepOnlyAsStepSizeMinusOne) {
    const auto map = meters({});
    StepRecordState state(map, 480);
    state.chooseStep(kSixteenth);
    EXPECT_EQ(state.duration(), 119);
    state.chooseDuration(kSixteenthTriplet);
    EXPECT_EQ(state.duration(), 80);
    state.chooseStep(kWhole);
    EXPECT_EQ(state.duration(), 80);
    state.chooseDuration(kDurationStepMinusOne);
    EXPECT_EQ(state.duration(), 1919);
}

// The display after moves from the start, in 4/4 at 480: the counters carry only at their
// exact limits, so a step back by less than a beat keeps the beat it came from.
TEST(StepRecordState, MovesAndTheirDisplay) {
    const struct {
        const char* name;
        std::vector<Move> moves;
        const char* shown;
    } cases[] = {
        {"start", {}, "001:01:0000"},
        {"one whole", {{kWhole, 1}}, "002:01:1920"},
        {"one half", {{kHalf, 1}}, "001:03:0960"},
        {"three quarter triplets",
         {{kQuarterTriplet, 1}, {kQuarterTriplet, 1}, {kQuarterTriplet, 1}},
         "001:03:0960"},
        {"two quarters, an eighth back",
         {{kQuarter, 1}, {kQuarter, 1}, {kEighth, -1}},
         "001:03:0720"},
        {"two quarters, two eighths back",
         {{kQuarter, 1}, {kQuarter, 1}, {kEighth, -1}, {kEighth, -1}},
         "001:02:0480"},
        {"four quarters",
         {{kQuarter, 1}, {kQuarter, 1}, {kQuarter, 1}, {kQuarter, 1}},
         "002:01:1920"},
        {"a bar back from beat 1 of bar 2 by quarters",
         {{kWhole, 1}, {kQuarter, -1}},
         "001:04:1440"},
        {"back up at the start by a whole", {{kWhole, -1}}, "001:01:0000"},
        {"back up at the start by a sixteenth", {{kSixteenth, -1}}, "001:01:0000"},
        {"back past the start", {{kQuarter, 1}, {kHalf, -1}}, "001:01:0000"},
    };
    const auto map = meters({});
    for (const auto& c : cases) {
        StepRecordState state(map, 480);
        EXPECT_EQ(afterMoves(state, c.moves), c.shown) << c.name;
    }
}

// Go to puts the position at the bar's start and takes beat - 1 steps of the current size.
TEST(StepRecordState, GoTo) {
    const struct {
        int stepKind;
        int bar, beat;
        const char* shown;
    } cases[] = {
        {kQuarter, 1, 1, "001:01:0000"},
        {kQuarter, 3, 2, "003:02:4320"},
        {kEighth, 2, 3, "002:02:2400"},
        {kQuarter, 2, 4, "002:04:3360"},
    };
    const auto map = meters({});
    for (const auto& c : cases) {
        StepRecordState state(map, 480);
        afterMoves(state, {{kHalf, 1}, {kWhole, 1}});
        state.chooseStep(c.stepKind);
        state.goTo(c.bar, c.beat);
        EXPECT_EQ(state.displayText(), c.shown) << c.bar << ":" << c.beat;
    }
}

// Bar lengths come from the meter map bar by bar: 4/4 for two bars, then 3/4. A whole step
// keeps the size chosen before the change; choosing it again takes the new bar's length.
TEST(StepRecordState, BarLengthsFollowTheMeterMap) {
    const auto map = meters({{4, 4, 1}, {3, 4, 3}});
    StepRecordState state(map, 480);
    state.goTo(4, 1);
    EXPECT_EQ(state.displayText(), "004:01:5280");
    StepRecordState walking(map, 480);
    walking.advance();
    walking.advance();
    EXPECT_EQ(walking.displayText(), "003:01:3840");
    EXPECT_EQ(walking.barLength(), 1440u);
    EXPECT_EQ(walking.stepSize(), 1920);
    walking.chooseStep(kWhole);
    EXPECT_EQ(walking.stepSize(), 1440);
}

// The beat unit is the denominator's note value. A meter of 32nds or 64ths has no counter
// of its own and counts quarters, as many to the bar as bar 1 holds (at least one): a bar
// of a whole note then shows as 4/4 does, and no meter reaches past the counters.
TEST(StepRecordState, BeatUnitsOfEveryDenominator) {
    const struct {
        int numerator, denominator;
        int beatsPerBar;
        const char* afterOneHalf;  // null: not looked at
    } cases[] = {
        {3, 2, 3, "001:02:1440"}, {6, 8, 6, "001:05:0720"},   {7, 16, 7, "002:02:0420"},
        {2, 1, 2, "001:01:1920"}, {32, 32, 4, "001:03:0960"}, {64, 64, 4, "001:03:0960"},
        {8, 32, 1, nullptr},      {3, 32, 1, nullptr},        {7, 64, 1, nullptr},
    };
    for (const auto& c : cases) {
        const auto map = meters({{c.numerator, c.denominator, 1}});
        StepRecordState state(map, 480);
        EXPECT_EQ(state.beatsPerBar(), c.beatsPerBar) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(state.displayText(), "001:01:0000");
        const std::string shown = afterMoves(state, {{kHalf, 1}});
        if (c.afterOneHalf) {
            EXPECT_EQ(shown, c.afterOneHalf) << c.numerator << "/" << c.denominator;
        }
        for (int kind = 0; kind < kStepKinds; ++kind) afterMoves(state, {{kind, 1}, {kind, -1}});
        afterMoves(state, {{kWhole, -1}, {kWhole, -1}});
        EXPECT_EQ(state.displayText(), "001:01:0000") << c.numerator << "/" << c.denominator;
    }
}
