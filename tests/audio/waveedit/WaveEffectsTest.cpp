// The Effects menu's functions: their numbers, clamping, lengths, and selections at the
// channel's end.

#include "audio/WaveEffects.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tests/audio/waveedit/WaveEditTestSupport.hpp"

using namespace waveedittest;

namespace {

WaveSamples constant(std::size_t count, std::int16_t value) {
    return WaveSamples(count, value);
}

}  // namespace

TEST(WaveEffects, FadesOfFourSamples) {
    WaveSamples in = constant(110, 1000);
    WaveSamples up = in, down = in;
    fadeIn(up, 100, 103);
    fadeOut(down, 100, 103);
    EXPECT_EQ(WaveSamples(up.begin() + 99, up.begin() + 105),
              (WaveSamples{1000, 0, 250, 500, 750, 1000}));
    EXPECT_EQ(WaveSamples(down.begin() + 99, down.begin() + 105),
              (WaveSamples{1000, 750, 500, 250, 0, 1000}));
    // One sample: both fades silence it.
    WaveSamples one = constant(5, -7000);
    fadeIn(one, 2, 2);
    EXPECT_EQ(one[2], 0);
    one[2] = -7000;
    fadeOut(one, 2, 2);
    EXPECT_EQ(one[2], 0);
}

TEST(WaveEffects, VolumeScalesAndClamps) {
    struct Case {
        int percent;
        std::int16_t in, out;
    };
    const Case cases[] = {{100, -32768, -32768}, {100, 12345, 12345},  {500, 10000, 32767},
                          {500, -10000, -32768}, {50, -3, -1},         {50, 3, 1},
                          {10, 32767, 3276},     {200, -16384, -32768}};
    for (const Case& c : cases) {
        WaveSamples channel{c.in, c.in, c.in};
        changeVolume(channel, c.percent, 1, 1);
        EXPECT_EQ(channel, (WaveSamples{c.in, c.out, c.in})) << c.percent << "% of " << c.in;
    }
}

TEST(WaveEffects, StretchDoublesTheSelection) {
    WaveSamples channel{0, 1, 2, 3, 4};
    stretch(channel, 1, 2);
    EXPECT_EQ(channel, (WaveSamples{0, 1, 1, 2, 2, 3, 4}));
    stretch(channel, 6, 6);
    EXPECT_EQ(channel, (WaveSamples{0, 1, 1, 2, 2, 3, 4, 4}));
}

// Echo at 22050 Hz: S = 2756, D = 1323; one impulse's echoes land at i + D + (k - 1) S
// with the gains 60, 36, 21, 12, 7, 4, 2, 1.
TEST(WaveEffects, EchoGainsAndSpacing) {
    const std::size_t length = 30000;
    WaveSamples channel(length, 0);
    channel[10] = 10000;
    delayEffect(channel, 22050, 0, static_cast<long long>(length), echoParameters);
    const int gains[] = {60, 36, 21, 12, 7, 4, 2, 1};
    long long sum = 0;
    for (int k = 0; k < 8; ++k) {
        const std::size_t at = 10 + 1323 + static_cast<std::size_t>(k) * 2756;
        EXPECT_EQ(channel[at], 100 * gains[k]) << "echo " << k + 1;
        sum += channel[at];
    }
    long long all = 0;
    for (std::int16_t s : channel) all += s;
    EXPECT_EQ(all - 10000, sum);  // nothing else changed
    EXPECT_EQ(channel.size(), length);
}

// Pong whose tail reaches past the end grows the wave with the echoes alone; far from the
// end it is Robotz. Robotz drops echoes at or after sample end.
TEST(WaveEffects, PongGrowsPastTheEnd) {
    const std::uint32_t rate = 1000;  // S = D = 12, tail 12 + 19 x 12 = 240
    WaveSamples pong(100, 0);
    pong[90] = 10000;
    delayEffect(pong, rate, 90, 99, pongParameters);
    ASSERT_EQ(pong.size(), 99u + 240u);
    EXPECT_EQ(pong[90], 10000);
    EXPECT_EQ(pong[102], 8000);
    EXPECT_EQ(pong[114], 6400);
    EXPECT_EQ(pong[90 + 12 + 15 * 12], 100);  // sixteenth echo, 1 %

    WaveSamples robotz(100, 0);
    robotz[90] = 10000;
    delayEffect(robotz, rate, 90, 99, robotzParameters);
    EXPECT_EQ(robotz.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(robotz[i], i == 90 ? 10000 : 0);

    WaveSamples longWave(5000, 0), same(5000, 0);
    for (std::size_t i = 0; i < 200; i += 7) longWave[i] = same[i] = 20000;
    delayEffect(longWave, rate, 0, 1000, pongParameters);
    delayEffect(same, rate, 0, 1000, robotzParameters);
    EXPECT_EQ(longWave, same);
}

// Without extend a one-sample selection makes no echo; at a rate of 0 (after the sample's
// own rate) nothing is computed at all.
TEST(WaveEffects, DelayOnOneSampleOrWithoutRateChangesNothing) {
    const WaveSamples in{100, 200, 300, 400};
    for (const DelayParameters* p : {&echoParameters, &robotzParameters}) {
        WaveSamples channel = in;
        delayEffect(channel, 44100, 2, 2, *p);
        EXPECT_EQ(channel, in);
    }
    for (const DelayParameters* p : {&echoParameters, &pongParameters, &robotzParameters}) {
        WaveSamples channel = in;
        delayEffect(channel, 0, 0, 4, *p);
        EXPECT_EQ(channel, in);
    }
}

// Full scale through the loud effects: every value is clamped, none wraps to the other
// sign, and only Stretch and Pong change the length. Each runs with a selection ending at
// the sample count.
TEST(WaveEffects, FullScaleIsClampedAndSelectionsEndingAtN) {
    using Effect = std::function<void(WaveSamples&, long long, long long)>;
    struct Case {
        const char* name;
        Effect effect;
        bool grows;
    };
    const Case cases[] = {
        {"fade in", [](WaveSamples& c, long long s, long long e) { fadeIn(c, s, e); }, false},
        {"fade out", [](WaveSamples& c, long long s, long long e) { fadeOut(c, s, e); }, false},
        {"volume", [](WaveSamples& c, long long s, long long e) { changeVolume(c, 500, s, e); },
         false},
        {"stretch", [](WaveSamples& c, long long s, long long e) { stretch(c, s, e); }, true},
        {"echo",
         [](WaveSamples& c, long long s, long long e) {
             delayEffect(c, 22050, s, e, echoParameters);
         },
         false},
        {"pong",
         [](WaveSamples& c, long long s, long long e) {
             delayEffect(c, 22050, s, e, pongParameters);
         },
         true},
        {"robotz",
         [](WaveSamples& c, long long s, long long e) {
             delayEffect(c, 22050, s, e, robotzParameters);
         },
         false},
    };
    for (const Case& c : cases) {
        for (std::int16_t level : {std::int16_t{32767}, std::int16_t{-32768}}) {
            WaveSamples channel(8000, level);
            c.effect(channel, 100, static_cast<long long>(channel.size()));
            EXPECT_EQ(channel.size() != 8000u, c.grows) << c.name;
            for (std::int16_t s : channel)
                if (level > 0 ? s < 0 : s > 0) {
                    ADD_FAILURE() << c.name << " wrapped " << level << " to " << s;
                    break;
                }
            if (c.grows || c.name[0] == 'f') continue;
            EXPECT_EQ(channel[5000], level) << c.name;
        }
    }
}
