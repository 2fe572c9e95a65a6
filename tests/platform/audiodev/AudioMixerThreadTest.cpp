#include "platform/audiodev/AudioMixerThread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/audiodev/AudioDevice.hpp"

namespace {

// The null output with its real-time mixer thread, 8 voices on one looping sample.
class NullOutputLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("KESTRUNE_AUDIO", "null", 1);
        ASSERT_EQ(audioStartup(), audioSuccess);
        ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
                  audioSuccess);
        ASSERT_STREQ(audioOutputName(), "null");
        ASSERT_EQ(audioReserveVoices(8), audioSuccess);
        m_sample.length = 4410;
        m_sample.loopEnd = m_sample.length;
        m_sample.rate = 44100;
        m_sample.flags = sampleFlag16Bit;
        ASSERT_EQ(audioAllocateData(&m_sample), audioSuccess);
        for (std::uint32_t i = 0; i < m_sample.length; ++i)
            m_sample.data[i] = static_cast<unsigned char>(i * 13);
        ASSERT_EQ(audioCommitData(&m_sample, 0, m_sample.length), audioSuccess);
    }
    void TearDown() override {
        audioReleaseData(&m_sample);
        EXPECT_EQ(audioShutdown(), audioSuccess);
        setenv("KESTRUNE_AUDIO", "offline", 1);
    }
    SampleStruct m_sample{};
};

}  // namespace

// Clipping to 16 bits: full scale is 32767, beyond it the signal is clipped, not wrapped.
TEST(AudioMixerThread, ConversionClipsToSixteenBits) {
    const float left[] = {0.0f, 1.0f, 2.0f, -1.0f, -3.0f, 0.5f};
    const float right[] = {-0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::int16_t out[12];
    convertToPcm16(left, right, out, 6);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], -16384);
    EXPECT_EQ(out[2], 32767);
    EXPECT_EQ(out[4], 32767);
    EXPECT_EQ(out[6], -32767);
    EXPECT_EQ(out[8], -32768);
    EXPECT_EQ(out[10], 16384);
}

// On the null output a voice plays in real time: a 0.1 s sample ends after about 0.1 s,
// not at once and not never (generous bounds).
TEST_F(NullOutputLibrary, VoiceEndsAtItsRealTime) {
    AudioVoice voice = 0;
    ASSERT_EQ(audioOpenVoice(voice), audioSuccess);
    ASSERT_EQ(audioAttach(voice, &m_sample), audioSuccess);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    int state = 1;
    while (state == 1 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        audioQueryState(voice, state);
    }
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(state, 0);
    EXPECT_GE(took, std::chrono::milliseconds(40));
    EXPECT_LE(took, std::chrono::seconds(3));
}

// A timer thread and the GUI thread command the voices while the mixer thread renders:
// play, stop, positions, volume and state queries from one side, attach, re-allocation of
// the data and master settings from the other. Run under ThreadSanitizer this shows the
// command path free of races; everywhere it shows no voice reads freed data.
TEST_F(NullOutputLibrary, TimerAndGuiThreadsCommandWhileTheMixerRuns) {
    AudioVoice voices[8] = {};
    for (AudioVoice& voice : voices) {
        ASSERT_EQ(audioOpenVoice(voice), audioSuccess);
        ASSERT_EQ(audioAttach(voice, &m_sample), audioSuccess);
    }
    std::atomic<bool> done{false};
    std::thread timer([&] {
        int step = 0;
        while (!done.load()) {
            AudioVoice voice = voices[step % 8];
            AudioCommandBatch batch;
            int state = 0;
            audioQueryState(voice, state);
            if (state == 0) audioStop(voice);
            audioSetPosition(voice, 0);
            audioPlay(voice);
            audioSetVolume(voice, step % 65);
            ++step;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int round = 0; round < 100; ++round) {
        SampleStruct& sample = m_sample;
        if (round % 10 == 0) {
            audioReleaseData(&sample);
            ASSERT_EQ(audioAllocateData(&sample), audioSuccess);
            audioCommitData(&sample, 0, sample.length);
        }
        audioAttach(voices[round % 8], &sample);
        audioSetPan(voices[(round + 3) % 8], round % 256);
        audioMasterControl(audioMasterReverb, round % 2 ? 100 : 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    done.store(true);
    timer.join();
    for (AudioVoice voice : voices) EXPECT_EQ(audioCloseVoice(voice), audioSuccess);
}
