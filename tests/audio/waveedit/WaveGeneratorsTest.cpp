// The Create Waves generators: first samples, runs, ranges, periods and sweeps.

#include "audio/WaveGenerators.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/audio/waveedit/WaveEditTestSupport.hpp"

using namespace waveedittest;

namespace {

using Generator = void (*)(WaveSamples&, std::uint32_t, long long, long long, double, double);

// Indexes where the signal goes from negative to not negative.
std::vector<std::size_t> risingCrossings(const WaveSamples& channel) {
    std::vector<std::size_t> at;
    for (std::size_t i = 1; i < channel.size(); ++i)
        if (channel[i - 1] < 0 && channel[i] >= 0) at.push_back(i);
    return at;
}

double meanPeriod(const WaveSamples& channel) {
    const auto at = risingCrossings(channel);
    if (at.size() < 2) return 0.0;
    return static_cast<double>(at.back() - at.front()) / static_cast<double>(at.size() - 1);
}

}  // namespace

TEST(WaveGenerators, SineFirstSamplesAndPeriod) {
    WaveSamples channel(44100, 0);
    createSine(channel, 44100, 0, 44100, 441, 441);
    EXPECT_EQ(WaveSamples(channel.begin(), channel.begin() + 3), (WaveSamples{0, 2009, 4010}));
    EXPECT_NEAR(meanPeriod(channel), 100.0, 0.1);  // R / f
    EXPECT_LE(*std::max_element(channel.begin(), channel.end()), 32000);
    EXPECT_GE(*std::min_element(channel.begin(), channel.end()), -32000);
}

TEST(WaveGenerators, SquareRuns) {
    WaveSamples channel(1000, 0);
    createSquare(channel, 44100, 0, 1000, 441, 441);
    std::vector<std::pair<std::int16_t, int>> runs;
    for (std::int16_t s : channel) {
        if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[0], (std::pair<std::int16_t, int>{30000, 102}));
    for (std::size_t r = 1; r + 1 < runs.size(); ++r)
        EXPECT_EQ(runs[r], (std::pair<std::int16_t, int>(r % 2 ? -30000 : 30000, 101))) << r;
}

// Every generator: sample end and the samples outside stay, values within range, periods
// of about 2 R / f for square, saw and triangle; a falling sweep has growing periods.
TEST(WaveGenerators, RangesPeriodsAndFallingSweeps) {
    struct Case {
        const char* name;
        Generator generator;
        int limit;
        double cycles;  // samples per cycle over R / f
    };
    const Case cases[] = {{"sine", createSine, 32000, 1.0},
                          {"square", createSquare, 30000, 2.0},
                          {"saw", createSaw, 30000, 2.0},
                          {"triangle", createTriangle, 30000, 2.0}};
    for (const Case& c : cases) {
        WaveSamples channel(22100, 5);
        c.generator(channel, 22050, 50, 22050, 100, 100);
        EXPECT_EQ(channel[49], 5) << c.name;
        EXPECT_EQ(channel[22050], 5) << c.name;
        for (std::int16_t s : channel) ASSERT_LE(std::abs(s), c.limit) << c.name;
        const WaveSamples generated(channel.begin() + 50, channel.begin() + 22050);
        EXPECT_NEAR(meanPeriod(generated), c.cycles * 220.5, c.cycles * 220.5 * 0.03) << c.name;

        WaveSamples falling(22050, 0);
        c.generator(falling, 22050, 0, 22050, 2000, 100);
        const auto at = risingCrossings(falling);
        ASSERT_GT(at.size(), 10u) << c.name;
        EXPECT_LT(at[2] - at[1], at[at.size() - 1] - at[at.size() - 2]) << c.name;
    }
}

// One sample, a selection outside the channel, and a rate of 0 generate nothing.
TEST(WaveGenerators, NothingToGenerate) {
    for (Generator g : {createSine, createSquare, createSaw, createTriangle}) {
        const WaveSamples in(10, 7);
        WaveSamples channel = in;
        g(channel, 44100, 4, 4, 441, 441);
        g(channel, 44100, 5, 11, 441, 441);
        g(channel, 44100, -1, 3, 441, 441);
        g(channel, 0, 0, 10, 441, 441);
        EXPECT_EQ(channel, in);
    }
}
