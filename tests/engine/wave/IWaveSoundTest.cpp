// The wave sound: its voice accounting, its destructor and the loop and reverse switches.

#include "engine/wave/IWaveSound.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/wave/WaveTestSupport.hpp"

using namespace wavetest;

class IWaveSoundTest : public WaveLibrary {
  protected:
    std::unique_ptr<IWaveSound> soundWith(const Bytes& data, std::uint16_t flags) {
        auto sound = std::make_unique<IWaveSound>();
        EXPECT_TRUE(sound->takeSamples(data.data(), static_cast<std::uint32_t>(data.size()), 22050,
                                       flags, IWaveSound::panMiddle));
        return sound;
    }
    static Bytes bytesOf(const IWaveSound& sound) {
        return Bytes(sound.sample()->data, sound.sample()->data + sound.sample()->length);
    }
};

// A sound takes a voice while one is free and gives it back when deleted; with none free
// it gets none and its deletion leaves the count alone.
TEST_F(IWaveSoundTest, VoiceCountFollowsOpenedVoices) {
    {
        IWaveSound sound;
        EXPECT_TRUE(sound.hasVoice());
        EXPECT_EQ(sound.playerResult(), 0);
        EXPECT_EQ(freeAudioVoices.load(), 31);
    }
    EXPECT_EQ(freeAudioVoices.load(), 32);
    freeAudioVoices = 0;
    {
        IWaveSound sound;
        EXPECT_FALSE(sound.hasVoice());
        EXPECT_EQ(sound.playerResult(), IWaveSound::noVoiceResult);
    }
    EXPECT_EQ(freeAudioVoices.load(), 0);
}

// A voice the library refuses to open is not counted as taken.
TEST_F(IWaveSoundTest, RefusedVoiceLeavesTheCount) {
    std::vector<std::unique_ptr<IWaveSound>> sounds;
    for (int i = 0; i < audioMaximumVoices; ++i) sounds.push_back(std::make_unique<IWaveSound>());
    freeAudioVoices = 5;  // the counter believes in voices the library has not got
    IWaveSound extra;
    EXPECT_FALSE(extra.hasVoice());
    EXPECT_EQ(extra.playerResult(), audioNoFreeVoice);
    EXPECT_EQ(freeAudioVoices.load(), 5);
}

// Deleting a playing sound stops its voice: the output falls silent and the voice is free.
TEST_F(IWaveSoundTest, DestructorStopsAPlayingVoice) {
    Bytes data(20000);
    for (std::size_t i = 0; i < data.size(); i += 2) data[i + 1] = 0x40;
    auto sound = soundWith(data, sampleFlag16Bit);
    const AudioVoice voice = sound->voice();
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    std::vector<float> frames(2 * 256);
    audioRenderOffline(frames.data(), 256);
    int state = 0;
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    ASSERT_EQ(state, 1);
    sound.reset();
    audioRenderOffline(frames.data(), 256);
    audioRenderOffline(frames.data(), 256);
    for (float value : frames) EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(freeAudioVoices.load(), 32);
}

// Reverse turns whole samples round after the head, so 16-bit samples keep their byte
// order; twice restores the data, and the first nine bytes never move.
TEST_F(IWaveSoundTest, ReverseSwapsWholeSamples) {
    Bytes data;
    for (int i = 0; i < 20; ++i) data.insert(data.end(), {static_cast<unsigned char>(i), 0x80});
    auto sound = soundWith(data, sampleFlag16Bit);
    sound->setReverse(true);
    EXPECT_EQ(sound->reverseFlag(), 1);
    EXPECT_EQ(sound->sample()->flags & sampleFlagReverse, sampleFlagReverse);
    const Bytes reversed = bytesOf(*sound);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 10, reversed.begin()));
    for (int i = 5; i < 20; ++i) {
        EXPECT_EQ(reversed[2 * i], 24 - i);
        EXPECT_EQ(reversed[2 * i + 1], 0x80);
    }
    sound->setReverse(false);
    EXPECT_EQ(sound->reverseFlag(), 0);
    EXPECT_EQ(sound->sample()->flags & sampleFlagReverse, 0);
    EXPECT_EQ(bytesOf(*sound), data);
}

// 8-bit data reverses byte by byte after the first nine bytes; ten bytes or fewer stay.
TEST_F(IWaveSoundTest, ReverseEightBitKeepsTheHead) {
    Bytes data{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    auto sound = soundWith(data, 0);
    sound->setReverse(true);
    EXPECT_EQ(bytesOf(*sound), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 11, 10, 9}));
    auto shortSound = soundWith(Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0);
    shortSound->setReverse(true);
    EXPECT_EQ(bytesOf(*shortSound), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The loop switch's new state is "on and not the old state": flag and bit move together.
TEST_F(IWaveSoundTest, LoopSwitchIsOnAndNotTheOldState) {
    auto sound = soundWith(Bytes(100), 0);
    const struct {
        bool on;
        int after;
    } steps[] = {{true, 1}, {true, 0}, {false, 0}, {true, 1}, {false, 0}};
    for (const auto& step : steps) {
        sound->setLoop(step.on);
        EXPECT_EQ(sound->loopFlag(), step.after);
        EXPECT_EQ((sound->sample()->flags & sampleFlagLoop) != 0, step.after == 1);
    }
}

// A sound loaded by the library's file load holds its sample and gives it back.
TEST_F(IWaveSoundTest, LoadedByNameReleasesItsDescriptor) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the test makes its files with it";
    const std::string file = soxSine("click.wav", 16, 1, 22050, 0.05);
    {
        IWaveSound sound(file.c_str(), 0);
        EXPECT_EQ(sound.result(), 0);
        ASSERT_NE(sound.sample(), nullptr);
        EXPECT_EQ(sound.ownsSample(), 0);
        EXPECT_EQ(sound.load(file.c_str(), 0), -1);
        EXPECT_NEAR(sound.duration(), 0.05, 0.001);
    }
    IWaveSound missing(path("none.wav").c_str(), 0);
    EXPECT_NE(missing.result(), 0);
    EXPECT_EQ(missing.sample(), nullptr);
    EXPECT_STRNE(missing.text(), "");
}
