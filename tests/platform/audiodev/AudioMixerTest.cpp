// The mixer, heard through the offline output: resampling, the volume and pan law, loops,
// stop and restart, batches, and the master controls.

#include "platform/audiodev/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/audiodev/VoiceGains.hpp"
#include "tests/platform/audiodev/AudioTestSupport.hpp"

using namespace audiotest;

class AudioMixerTest : public OfflineLibrary {};

struct PitchCase {
    double tone;           // Hz, in the sample
    std::uint16_t rate;    // the sample's rate
    std::uint32_t playAt;  // the voice's frequency
    bool wide;
};

// A sine keeps its pitch through resampling: it sounds at tone x frequency / rate.
TEST_F(AudioMixerTest, ResampledSineSoundsAtTheScaledPitch) {
    const PitchCase cases[] = {
        {441, 22050, 22050, true},  {441, 22050, 44100, true}, {300, 11025, 11025, false},
        {1000, 44100, 32000, true}, {250, 8000, 12000, false}, {440, 44100, 44100, true},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tone << " Hz at " << c.rate << " played at " << c.playAt);
        std::vector<std::int16_t> sine = sine16(c.tone, c.rate, c.rate);  // one second
        SampleStruct* sample;
        if (c.wide) {
            sample = sample16(sine, c.rate);
        } else {
            std::vector<std::int8_t> narrow;
            for (std::int16_t value : sine) narrow.push_back(static_cast<std::int8_t>(value / 256));
            sample = sample8(narrow, c.rate);
        }
        AudioVoice voice = voiceWith(sample);
        ASSERT_EQ(audioSetFrequency(voice, c.playAt), audioSuccess);
        ASSERT_EQ(audioPlay(voice), audioSuccess);
        Rendered out = render(audioOutputRate / 4);
        double expected = c.tone * c.playAt / c.rate;
        EXPECT_NEAR(measuredFrequency(out.left, audioOutputRate), expected, expected * 0.002);
        EXPECT_EQ(audioCloseVoice(voice), audioSuccess);
    }
}

// The first attach takes the sample's rate as the voice's frequency; a frequency set by the
// caller survives later attaches.
TEST_F(AudioMixerTest, AttachSetsTheRateOnlyUntilAFrequencyIsSet) {
    SampleStruct* sample = sample16(sine16(441, 22050, 2205), 22050);
    AudioVoice voice = voiceWith(sample);
    std::uint32_t hertz = 0;
    ASSERT_EQ(audioGetFrequency(voice, hertz), audioSuccess);
    EXPECT_EQ(hertz, 22050u);
    ASSERT_EQ(audioSetFrequency(voice, 30000), audioSuccess);
    ASSERT_EQ(audioAttach(voice, sample), audioSuccess);
    ASSERT_EQ(audioGetFrequency(voice, hertz), audioSuccess);
    EXPECT_EQ(hertz, 30000u);
}

struct PanCase {
    int pan;
    double left;
    double right;
};

// Pan is constant power: 0 hard left, 255 hard right, 127 and 128 both the middle at
// -3 dB a side; volume scales the amplitude linearly from 0 to 64.
TEST_F(AudioMixerTest, PanAndVolumeFollowTheLaw) {
    const double middle = std::sqrt(0.5);
    const PanCase pans[] = {{0, 1, 0},
                            {255, 0, 1},
                            {127, middle, middle},
                            {128, middle, middle},
                            {64, std::cos(0.25198 * M_PI / 2), std::sin(0.25198 * M_PI / 2)}};
    SampleStruct* level =
        sample16(std::vector<std::int16_t>(4096, 16384), 44100);  // DC of one half
    for (const PanCase& p : pans) {
        for (int volume : {64, 32, 16, 0}) {
            SCOPED_TRACE(testing::Message() << "pan " << p.pan << " volume " << volume);
            AudioVoice voice = voiceWith(level);
            ASSERT_EQ(audioSetPan(voice, p.pan), audioSuccess);
            ASSERT_EQ(audioSetVolume(voice, volume), audioSuccess);
            ASSERT_EQ(audioPlay(voice), audioSuccess);
            Rendered out = render(1000);
            double gain = 0.5 * volume / 64.0;
            EXPECT_NEAR(out.left[500], gain * p.left, 1e-4);
            EXPECT_NEAR(out.right[500], gain * p.right, 1e-4);
            ASSERT_EQ(audioCloseVoice(voice), audioSuccess);
        }
    }
}

// Values outside 0-64 (volume) and 0-255 (pan) are refused and change nothing.
TEST_F(AudioMixerTest, OutOfRangeVolumeAndPanAreRefused) {
    AudioVoice voice = voiceWith(sample16({1, 2, 3, 4}, 44100));
    EXPECT_EQ(audioSetVolume(voice, 65), audioInvalidParameter);
    EXPECT_EQ(audioSetVolume(voice, -1), audioInvalidParameter);
    EXPECT_EQ(audioSetPan(voice, 256), audioInvalidParameter);
    int value = 0;
    ASSERT_EQ(audioGetVolume(voice, value), audioSuccess);
    EXPECT_EQ(value, 64);
    ASSERT_EQ(audioGetPan(voice, value), audioSuccess);
    EXPECT_EQ(value, 128);
}

// A looping sample repeats the range from loop start to loop end (bytes) and keeps playing;
// without the loop flag it plays once, ends and reports state 0.
TEST_F(AudioMixerTest, LoopPointsRepeatTheirRange) {
    std::vector<std::int16_t> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<std::int16_t>(i * 30);
    SampleStruct* sample = sample16(ramp, 44100);
    sample->flags |= sampleFlagLoop;
    sample->loopStart = 2 * 200;
    sample->loopEnd = 2 * 600;
    AudioVoice voice = voiceWith(sample);
    ASSERT_EQ(audioSetPan(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    Rendered out = render(3000);
    const float scale = 1.0f / 32768;
    EXPECT_FLOAT_EQ(out.left[599], 599 * 30 * scale);
    EXPECT_FLOAT_EQ(out.left[600], 200 * 30 * scale);
    EXPECT_FLOAT_EQ(out.left[1000], 200 * 30 * scale);
    EXPECT_FLOAT_EQ(out.left[2999], (200 + (2999 - 600) % 400) * 30 * scale);
    int state = 0;
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 1);

    sample->flags &= ~sampleFlagLoop;
    ASSERT_EQ(audioStop(voice), audioSuccess);
    ASSERT_EQ(audioSetPosition(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);  // play reads the loop flag again
    out = render(1500);
    EXPECT_FLOAT_EQ(out.left[998], 998 * 30 * scale);
    EXPECT_EQ(peak(out.left, 1001), 0.0);
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 0);
}

// Stop silences a voice at once and keeps its place; play resumes there, and after a set
// position of 0 it starts from the beginning again. A voice that played to its end starts
// over at the next play.
TEST_F(AudioMixerTest, StopAndRestart) {
    std::vector<std::int16_t> ramp(2000);
    for (int i = 0; i < 2000; ++i) ramp[i] = static_cast<std::int16_t>(i * 10 + 5);
    AudioVoice voice = voiceWith(sample16(ramp, 44100));
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    Rendered first = render(500);
    ASSERT_EQ(audioStop(voice), audioSuccess);
    int state = 1;
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(peak(render(300).left), 0.0);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    Rendered resumed = render(10);
    EXPECT_GT(resumed.left[0], first.left[499]);
    ASSERT_EQ(audioStop(voice), audioSuccess);
    ASSERT_EQ(audioSetPosition(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    Rendered again = render(500);
    EXPECT_EQ(again.left, first.left);
    render(2000);  // to the end
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 0);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    EXPECT_EQ(render(500).left, first.left);
}

// A voice at frequency 0 stays playing but adds nothing.
TEST_F(AudioMixerTest, FrequencyZeroHoldsTheVoiceSilent) {
    AudioVoice voice = voiceWith(sample16(std::vector<std::int16_t>(100, 9000), 44100));
    ASSERT_EQ(audioSetFrequency(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    EXPECT_EQ(peak(render(500).left), 0.0);
    int state = 0;
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 1);
}

// The two voices of a stereo wave started in one batch start on the same frame, even while
// another thread keeps pulling frames in small pieces.
TEST_F(AudioMixerTest, VoicesStartedInOneBatchStartOnTheSameFrame) {
    SampleStruct* level = sample16(std::vector<std::int16_t>(20000, 8000), 44100);
    AudioVoice left = voiceWith(level);
    AudioVoice right = voiceWith(level);
    ASSERT_EQ(audioSetPan(left, 0), audioSuccess);
    ASSERT_EQ(audioSetPan(right, 255), audioSuccess);
    std::vector<float> stream;
    std::atomic<bool> done{false};
    std::thread puller([&] {
        std::vector<float> piece(2 * 7);
        while (!done.load()) {
            audioRenderOffline(piece.data(), 7);
            stream.insert(stream.end(), piece.begin(), piece.end());
        }
    });
    std::vector<std::size_t> marks;
    for (int round = 0; round < 20; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        {
            AudioCommandBatch batch;
            audioStop(left);
            audioStop(right);
            audioSetPosition(left, 0);
            audioSetPosition(right, 0);
            audioPlay(left);
            std::this_thread::yield();
            audioPlay(right);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        {
            AudioCommandBatch batch;
            audioStop(left);
            audioStop(right);
        }
    }
    done.store(true);
    puller.join();
    int onsets = 0;
    for (std::size_t i = 1; i < stream.size() / 2; ++i) {
        bool leftStarts = stream[2 * i] != 0 && stream[2 * (i - 1)] == 0;
        bool rightStarts = stream[2 * i + 1] != 0 && stream[2 * (i - 1) + 1] == 0;
        EXPECT_EQ(leftStarts, rightStarts) << "frame " << i;
        onsets += leftStarts;
    }
    EXPECT_GT(onsets, 0);
}

// With no master setting made the output is the voices' sum as it stands (neutral volume,
// treble, bass and reverb); master volume follows its taper.
TEST_F(AudioMixerTest, MasterStartsNeutralAndVolumeScales) {
    AudioVoice voice = voiceWith(sample16(std::vector<std::int16_t>(4000, 16384), 44100));
    ASSERT_EQ(audioSetPan(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    EXPECT_FLOAT_EQ(render(100).left[50], 0.5f);
    ASSERT_EQ(audioMasterControl(audioMasterVolume, 128), audioSuccess);
    EXPECT_NEAR(render(100).left[50], 0.5 * (128 / 255.0) * (128 / 255.0), 1e-6);
    EXPECT_EQ(audioMasterControl(4, 100), audioInvalidParameter);
    EXPECT_EQ(audioMasterControl(audioMasterBass, 256), audioInvalidParameter);
}

// Bass lifts a low tone and leaves a high one; treble does the reverse; 128 is flat again.
TEST_F(AudioMixerTest, BassAndTrebleShelvesShapeTheSpectrum) {
    struct ToneCase {
        int control;
        double tone;
        double lowest;
        double highest;
    };
    const ToneCase cases[] = {
        {audioMasterBass, 60, 3.5, 4.2},
        {audioMasterBass, 10000, 0.95, 1.05},
        {audioMasterTreble, 15000, 3.5, 4.2},
        {audioMasterTreble, 100, 0.95, 1.05},
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.control << " at " << c.tone << " Hz");
        AudioVoice voice = voiceWith(sample16(sine16(c.tone, 44100, 44100), 44100));
        ASSERT_EQ(audioPlay(voice), audioSuccess);
        double flat = rms(render(22050).left, 11025);
        ASSERT_EQ(audioMasterControl(c.control, 255), audioSuccess);
        double lifted = rms(render(11025).left, 5000);
        EXPECT_GE(lifted / flat, c.lowest);
        EXPECT_LE(lifted / flat, c.highest);
        ASSERT_EQ(audioMasterControl(c.control, 128), audioSuccess);
        EXPECT_NEAR(rms(render(11025).left, 5000) / flat, 1.0, 0.01);
        ASSERT_EQ(audioCloseVoice(voice), audioSuccess);
    }
}

// Reverb leaves a tail after a sound ends; at 0 the output ends with the sound.
TEST_F(AudioMixerTest, ReverbLeavesATail) {
    SampleStruct* burst = sample16(sine16(500, 44100, 4410), 44100);
    for (int amount : {0, 200}) {
        SCOPED_TRACE(amount);
        ASSERT_EQ(audioMasterControl(audioMasterReverb, amount), audioSuccess);
        AudioVoice voice = voiceWith(burst);
        ASSERT_EQ(audioPlay(voice), audioSuccess);
        Rendered out = render(20000);
        if (amount == 0)
            EXPECT_EQ(peak(out.left, 4411), 0.0);
        else
            EXPECT_GT(rms(out.left, 6000, 12000), 0.005);
        ASSERT_EQ(audioCloseVoice(voice), audioSuccess);
    }
}

// The library answers with the master values in force: neutral at first, then the last
// value each control took; a refused value leaves them; control 4 names nothing.
TEST_F(AudioMixerTest, MasterQueryGivesTheValuesInForce) {
    struct Step {
        int control;
        int value;
        int result;
        int expected[4];  // volume, treble, bass, reverb after the step
    };
    const Step steps[] = {
        {0, 0, audioSuccess, {255, 128, 128, 0}},  // nothing set yet
        {audioMasterReverb, 255, audioSuccess, {255, 128, 128, 255}},
        {audioMasterTreble, 0, audioSuccess, {255, 0, 128, 255}},
        {audioMasterVolume, 31, audioSuccess, {31, 0, 128, 255}},
        {audioMasterBass, 256, audioInvalidParameter, {31, 0, 128, 255}},
        {audioMasterVolume, -1, audioInvalidParameter, {31, 0, 128, 255}},
        {4, 100, audioInvalidParameter, {31, 0, 128, 255}},
        {audioMasterBass, 200, audioSuccess, {31, 0, 200, 255}},
        {audioMasterReverb, 0, audioSuccess, {31, 0, 200, 0}},
    };
    const int controls[] = {audioMasterVolume, audioMasterTreble, audioMasterBass,
                            audioMasterReverb};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "control " << step.control << " := " << step.value);
        if (step.control != 0) {
            EXPECT_EQ(audioMasterControl(step.control, step.value), step.result);
        }
        for (int i = 0; i < 4; ++i) {
            int value = -1;
            EXPECT_EQ(audioQueryMasterControl(controls[i], value), audioSuccess);
            EXPECT_EQ(value, step.expected[i]) << "control " << controls[i];
        }
    }
    int value = -1;
    EXPECT_EQ(audioQueryMasterControl(4, value), audioInvalidParameter);
    EXPECT_EQ(value, -1);
}

// An output set up anew at another rate gets a new mixer, which plays with the values in
// force, as the query reports them.
TEST_F(AudioMixerTest, MasterValuesOutliveANewOutput) {
    ASSERT_EQ(audioMasterControl(audioMasterVolume, 128), audioSuccess);
    ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, 22050}), audioSuccess);
    AudioVoice voice = voiceWith(sample16(std::vector<std::int16_t>(4000, 16384), 22050));
    ASSERT_EQ(audioSetPan(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    EXPECT_NEAR(render(100).left[50], 0.5 * (128 / 255.0) * (128 / 255.0), 1e-6);
    int value = 0;
    ASSERT_EQ(audioQueryMasterControl(audioMasterVolume, value), audioSuccess);
    EXPECT_EQ(value, 128);
}

// Before the library starts there is nothing to ask.
TEST(AudioMasterQuery, RefusedBeforeStartup) {
    int value = -1;
    EXPECT_EQ(audioQueryMasterControl(audioMasterVolume, value), audioNotStarted);
    EXPECT_EQ(value, -1);
}
