#include "platform/mci/CaptureResampler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr unsigned kServerRate = 48000;
constexpr unsigned kTakeRate = 22050;
// 4410 frames at 22050 Hz hold whole cycles of every tone measured here (5 Hz bins).
constexpr std::size_t kMeasuredFrames = 4410;
// Past the filter's start-up.
constexpr std::size_t kSettleFrames = 2048;
constexpr double kLevel = 0.5;

// One second of a tone per channel at the server's rate, interleaved.
std::vector<float> tones(const std::vector<double>& hertz) {
    const std::size_t channels = hertz.size();
    std::vector<float> signal(kServerRate * channels);
    for (std::size_t i = 0; i < kServerRate; ++i)
        for (std::size_t c = 0; c < channels; ++c)
            signal[i * channels + c] = static_cast<float>(
                kLevel * std::sin(2 * std::numbers::pi * hertz[c] * i / kServerRate));
    return signal;
}

// Fed as the capture thread feeds it: uneven blocks, leftovers offered again.
std::vector<float> resample(const std::vector<float>& in, unsigned channels) {
    CaptureResampler resampler(kServerRate, kTakeRate, channels);
    EXPECT_EQ(resampler.problem(), "");
    std::vector<float> out;
    std::vector<float> room(300 * channels);
    std::size_t at = 0, block = 0;
    const std::size_t frames = in.size() / channels;
    while (at < frames) {
        const std::size_t offered = std::min<std::size_t>(frames - at, 100 + 211 * (block++ % 5));
        std::size_t consumed = 0;
        const std::size_t made =
            resampler.convert(in.data() + at * channels, offered, room.data(), 300, consumed);
        out.insert(out.end(), room.begin(), room.begin() + made * channels);
        at += consumed;
        if (made == 0 && consumed == 0) break;
    }
    return out;
}

// The level in dB below kLevel of one tone in one channel, Hann-windowed over whole cycles.
double levelDb(const std::vector<float>& take, unsigned channels, unsigned channel, double hertz) {
    double re = 0, im = 0, windowSum = 0;
    for (std::size_t n = 0; n < kMeasuredFrames; ++n) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / kMeasuredFrames);
        const double x = take[(kSettleFrames + n) * channels + channel];
        const double phase = 2 * std::numbers::pi * hertz * n / kTakeRate;
        re += w * x * std::cos(phase);
        im -= w * x * std::sin(phase);
        windowSum += w;
    }
    const double amplitude = 2 * std::hypot(re, im) / windowSum;
    return 20 * std::log10(std::max(amplitude, 1e-12) / kLevel);
}

}  // namespace

// A 15 kHz tone lies above the take's half rate: it must not come back at its alias,
// 22050 - 15000 = 7050 Hz. A 1 kHz tone passes at its level.
TEST(CaptureResampler, RemovesWhatWouldFoldBackAndKeepsThePassband) {
    const std::vector<float> high = resample(tones({15000}), 1);
    ASSERT_GE(high.size(), kSettleFrames + kMeasuredFrames);
    EXPECT_LT(levelDb(high, 1, 0, 7050), -60.0);

    const std::vector<float> low = resample(tones({1000}), 1);
    ASSERT_GE(low.size(), kSettleFrames + kMeasuredFrames);
    EXPECT_NEAR(levelDb(low, 1, 0, 1000), 0.0, 0.5);
}

// The channels of a stereo take stay apart: each keeps its tone and has none of the other's.
TEST(CaptureResampler, StereoChannelsStayApart) {
    const std::vector<float> take = resample(tones({1000, 3000}), 2);
    ASSERT_GE(take.size(), 2 * (kSettleFrames + kMeasuredFrames));
    EXPECT_NEAR(levelDb(take, 2, 0, 1000), 0.0, 0.5);
    EXPECT_NEAR(levelDb(take, 2, 1, 3000), 0.0, 0.5);
    EXPECT_LT(levelDb(take, 2, 0, 3000), -60.0);
    EXPECT_LT(levelDb(take, 2, 1, 1000), -60.0);
}

// A rate pair the converter cannot do is refused with a reason, and converts nothing.
TEST(CaptureResampler, RefusesARateOfZero) {
    CaptureResampler resampler(0, kTakeRate, 1);
    EXPECT_NE(resampler.problem(), "");
    float in[4] = {}, out[4] = {};
    std::size_t consumed = 1;
    EXPECT_EQ(resampler.convert(in, 4, out, 4, consumed), 0u);
    EXPECT_EQ(consumed, 0u);
}
