// Volume and pan changes of a playing voice glide to their new gain instead of stepping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audiodev/MixerVoice.hpp"
#include "tests/platform/audiodev/AudioTestSupport.hpp"

using namespace audiotest;

class GainRampTest : public OfflineLibrary {
  protected:
    // A steady level, so any step in the output comes from the gain alone.
    AudioVoice steadyVoice(int volume, int pan) {
        SampleStruct* sample = sample16(std::vector<std::int16_t>(44100, 16000), 44100);
        AudioVoice voice = voiceWith(sample);
        EXPECT_EQ(audioSetVolume(voice, volume), audioSuccess);
        EXPECT_EQ(audioSetPan(voice, pan), audioSuccess);
        EXPECT_EQ(audioPlay(voice), audioSuccess);
        return voice;
    }
    static double largestStep(const std::vector<float>& signal) {
        double largest = 0;
        for (std::size_t i = 1; i < signal.size(); ++i)
            largest = std::max(largest, std::fabs(double(signal[i]) - signal[i - 1]));
        return largest;
    }
};

struct RampCase {
    const char* what;
    int volume, pan;        // before
    int newVolume, newPan;  // after
};

// No sample step exceeds the change spread over the ramp, and after the ramp the level is
// exactly that of a voice started at the new settings, which starts at it.
TEST_F(GainRampTest, VolumeAndPanChangesRampToTheExactLevel) {
    const RampCase cases[] = {
        {"volume down to silence", 64, 128, 0, 128},
        {"volume up from 10", 10, 128, 64, 128},
        {"pan left to right", 64, 0, 64, 255},
    };
    const std::size_t rampFrames = audioOutputRate * gainRampMs / 1000;
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.what);
        AudioVoice reference = steadyVoice(c.newVolume, c.newPan);
        Rendered alone = render(64);
        ASSERT_EQ(audioCloseVoice(reference), audioSuccess);
        EXPECT_FLOAT_EQ(alone.left.front(), alone.left.back());  // no ramp at the start

        AudioVoice voice = steadyVoice(c.volume, c.pan);
        Rendered before = render(256);
        ASSERT_EQ(audioSetVolume(voice, c.newVolume), audioSuccess);
        ASSERT_EQ(audioSetPan(voice, c.newPan), audioSuccess);
        Rendered after = render(rampFrames + 256);
        for (auto [side, was, now, settled] :
             {std::tuple{"left", &before.left, &after.left, alone.left.back()},
              std::tuple{"right", &before.right, &after.right, alone.right.back()}}) {
            SCOPED_TRACE(side);
            std::vector<float> joined = *was;
            joined.insert(joined.end(), now->begin(), now->end());
            const double change = std::fabs(double(settled) - was->back());
            EXPECT_LE(largestStep(joined), change / rampFrames * 1.05 + 1e-6);
            EXPECT_FLOAT_EQ(now->back(), settled);
            EXPECT_FLOAT_EQ((*now)[rampFrames + 8], settled);
        }
        ASSERT_EQ(audioCloseVoice(voice), audioSuccess);
    }
}
