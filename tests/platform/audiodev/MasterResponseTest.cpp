// What the master treble, bass and reverb do to the sound, held to the response they have
// had since they were first tuned: a faster filter or reverb must sound the same.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audiodev/MasterSettings.hpp"
#include "tests/platform/audiodev/AudioTestSupport.hpp"

using namespace audiotest;

namespace {

struct ResponseCase {
    int treble;
    int bass;
    int reverb;
    int hertz;
    double steady;  // dB against the same tone with every control neutral
    double early;   // dB of the quarter second after the tone stops, against the tone
    double late;    // dB of the half second after that (both for reverb only)
};

constexpr double toleranceDecibels = 0.1;
constexpr std::uint32_t rate = 44100;
constexpr std::size_t settleFrames = 2 * rate;  // the reverb's tail builds up to its level
constexpr std::size_t measureFrames = rate;     // a whole number of periods of every tone
constexpr std::size_t earlyFrames = rate / 4;
constexpr std::size_t lateFrames = rate / 2;

struct Levels {
    double steady;
    double early;
    double late;
};

// Mean power of both sides, in dB.
double levelDecibels(const Rendered& out) {
    double left = rms(out.left);
    double right = rms(out.right);
    return 10 * std::log10((left * left + right * right) / 2);
}

}  // namespace

class MasterResponseTest : public OfflineLibrary {
  protected:
    // The levels of a looping tone through the given master settings, and of what follows it.
    Levels levels(int hertz, int treble, int bass, int reverb) {
        SampleStruct* tone = sample16(sine16(hertz, rate, rate, 12000), rate);
        tone->flags |= sampleFlagLoop;
        EXPECT_EQ(audioMasterControl(audioMasterTreble, treble), audioSuccess);
        EXPECT_EQ(audioMasterControl(audioMasterBass, bass), audioSuccess);
        EXPECT_EQ(audioMasterControl(audioMasterReverb, reverb), audioSuccess);
        AudioVoice voice = voiceWith(tone);
        EXPECT_EQ(audioPlay(voice), audioSuccess);
        render(settleFrames);
        Levels result;
        result.steady = levelDecibels(render(measureFrames));
        EXPECT_EQ(audioCloseVoice(voice), audioSuccess);
        result.early = levelDecibels(render(earlyFrames)) - result.steady;
        result.late = levelDecibels(render(lateFrames)) - result.steady;
        EXPECT_EQ(audioMasterControl(audioMasterReverb, masterReverbNeutral), audioSuccess);
        render(settleFrames);  // nothing of this tone reaches the next
        return result;
    }
};

// Shelves lift or cut by up to 12 dB beyond their corners and pass the other end; reverb
// adds its combs' colour to a steady tone; together they stack.
TEST_F(MasterResponseTest, TrebleBassAndReverbKeepTheirResponse) {
    const ResponseCase cases[] = {
        {255, 128, 0, 50, 0.000, 0, 0},
        {255, 128, 0, 1000, 0.056, 0, 0},
        {255, 128, 0, 4000, 5.953, 0, 0},
        {255, 128, 0, 12000, 11.839, 0, 0},
        {0, 128, 0, 1000, -0.057, 0, 0},
        {0, 128, 0, 12000, -11.932, 0, 0},
        {128, 255, 0, 50, 11.880, 0, 0},
        {128, 255, 0, 250, 5.953, 0, 0},
        {128, 255, 0, 1000, 0.062, 0, 0},
        {128, 0, 0, 50, -11.974, 0, 0},
        {128, 0, 0, 4000, -0.000, 0, 0},
        {200, 60, 0, 250, -3.187, 0, 0},
        {200, 60, 0, 4000, 3.375, 0, 0},
        {128, 128, 100, 220, -1.060, -9.343, -24.527},
        {128, 128, 255, 220, 0.492, -2.763, -17.948},
        {128, 128, 255, 1000, 2.063, 1.067, -17.112},
        {128, 128, 255, 5000, 0.784, -2.510, -28.646},
        {128, 128, 255, 2500, -0.842, -3.789, -20.324},
        {128, 128, 255, 9000, 8.082, -7.823, -39.543},
        {128, 128, 40, 3300, -1.091, -16.190, -34.266},
        {180, 180, 180, 100, 4.682, -7.181, -19.521},
        {180, 180, 180, 1000, -2.365, 2.509, -15.670},
        {180, 180, 180, 8000, 6.787, -11.385, -36.462},
    };
    for (const ResponseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "treble " << c.treble << ", bass " << c.bass
                                        << ", reverb " << c.reverb << " at " << c.hertz << " Hz");
        Levels flat = levels(c.hertz, masterToneNeutral, masterToneNeutral, masterReverbNeutral);
        Levels shaped = levels(c.hertz, c.treble, c.bass, c.reverb);
        EXPECT_NEAR(shaped.steady - flat.steady, c.steady, toleranceDecibels);
        if (c.reverb != masterReverbNeutral) {
            EXPECT_NEAR(shaped.early, c.early, toleranceDecibels);
            EXPECT_NEAR(shaped.late, c.late, toleranceDecibels);
        }
    }
}
