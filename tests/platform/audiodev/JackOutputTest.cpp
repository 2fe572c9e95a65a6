#include "platform/audiodev/JackOutput.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audiodev/AudioDevice.hpp"
#include "platform/sound/IJackClient.hpp"
#include "tests/platform/audiodev/AudioTestSupport.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

namespace {

const AudioOutputStruct programSetup{audioDefaultDevice, audioFormat16BitStereo, audioOutputRate};

bool waitUntil(const std::function<bool()>& condition,
               std::chrono::seconds timeout = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

// The library started on KESTRUNE_AUDIO's choice, with 16-bit samples made in memory.
class JackLibrary : public ::testing::Test {
  protected:
    void TearDown() override {
        for (SampleStruct* sample : m_samples) {
            audioReleaseData(sample);
            delete sample;
        }
        if (m_started) {
            EXPECT_EQ(audioShutdown(), audioSuccess);
        }
        IJackClient::instance().close();
        m_server.stop();
        setenv("KESTRUNE_AUDIO", "offline", 1);
    }

    void startLibrary(const char* choice) {
        if (choice)
            setenv("KESTRUNE_AUDIO", choice, 1);
        else
            unsetenv("KESTRUNE_AUDIO");
        ASSERT_EQ(audioStartup(), audioSuccess);
        m_started = true;
    }

    AudioVoice playing(const std::vector<std::int16_t>& values, bool loop) {
        auto* sample = new SampleStruct{};
        m_samples.push_back(sample);
        sample->length = static_cast<std::uint32_t>(values.size() * 2);
        sample->loopEnd = sample->length;
        sample->rate = audioOutputRate;
        sample->flags = static_cast<std::uint16_t>(sampleFlag16Bit | (loop ? sampleFlagLoop : 0));
        EXPECT_EQ(audioAllocateData(sample), audioSuccess);
        for (std::size_t i = 0; i < values.size(); ++i) {
            sample->data[2 * i] = static_cast<unsigned char>(values[i] & 0xFF);
            sample->data[2 * i + 1] = static_cast<unsigned char>((values[i] >> 8) & 0xFF);
        }
        EXPECT_EQ(audioCommitData(sample, 0, sample->length), audioSuccess);
        AudioVoice voice = 0;
        EXPECT_EQ(audioOpenVoice(voice), audioSuccess);
        EXPECT_EQ(audioAttach(voice, sample), audioSuccess);
        EXPECT_EQ(audioPlay(voice), audioSuccess);
        return voice;
    }

    static std::string resultText(int code) {
        char text[254];
        audioResultText(code, text, sizeof text);
        return text;
    }

    JackTestServer m_server;
    std::vector<SampleStruct*> m_samples;
    bool m_started = false;
};

}  // namespace

// Mixed audio reaches a JACK client listening to our left port at the server's rate: a
// 441 Hz tone of a 44.1 kHz sample keeps its pitch when the server runs at 48 kHz.
TEST_F(JackLibrary, MixedAudioReachesAListeningClientAtTheServersRate) {
    for (unsigned rate : {44100u, 48000u}) {
        SCOPED_TRACE(rate);
        KESTRUNE_START_JACK_SERVER(m_server, rate, 256);
        startLibrary("jack");
        ASSERT_EQ(audioSetupOutput(programSetup), audioSuccess) << resultText(audioOutputFailed);
        ASSERT_STREQ(audioOutputName(), "jack");
        ASSERT_EQ(audioReserveVoices(1), audioSuccess);
        JackTestPeer listener(rate);
        ASSERT_TRUE(listener.open(true));
        ASSERT_TRUE(listener.connect(IJackClient::instance().clientName() + ":out_left",
                                     listener.portName()));
        AudioVoice voice = playing(audiotest::sine16(441, audioOutputRate, 44100), true);
        ASSERT_TRUE(listener.waitForSamples(rate)) << "no audio reached the listener";

        const std::vector<float>& heard = listener.kept();
        std::size_t first = 0;
        while (first < heard.size() && std::fabs(heard[first]) < 1e-4f) ++first;
        std::size_t span = rate / 4;
        ASSERT_LT(first + span, heard.size()) << "the tone never started";
        int crossings = 0;
        float peak = 0;
        for (std::size_t i = first + 1; i < first + span; ++i) {
            crossings += (heard[i - 1] < 0) != (heard[i] < 0);
            peak = std::max(peak, std::fabs(heard[i]));
        }
        double hertz = crossings / 2.0 * rate / span;
        EXPECT_NEAR(hertz, 441, 441 * 0.02);
        EXPECT_GT(peak, 0.15f);
        EXPECT_LE(peak, 1.0f);

        // Our ports go before the listener does: libjack's notification thread walks a
        // client's ports without a lock while another client's leaving is announced, and
        // unregistering a port at that moment frees what it walks.
        audioCloseVoice(voice);
        for (SampleStruct* sample : m_samples) {
            audioReleaseData(sample);
            delete sample;
        }
        m_samples.clear();
        EXPECT_EQ(audioShutdown(), audioSuccess);
        m_started = false;
        listener.close();
        IJackClient::instance().close();
        m_server.stop();
    }
}

// Without KESTRUNE_AUDIO the output is JACK when a server answers; KESTRUNE_AUDIO=jack
// with no server fails with a text naming the server, and without the variable the
// library falls back to ALSA or null without starting one.
TEST_F(JackLibrary, JackIsChosenOnlyWhenAServerAnswers) {
    std::string absent = "kestrune-absent-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", absent.c_str(), 1);
    startLibrary("jack");
    EXPECT_EQ(audioSetupOutput(programSetup), audioOutputFailed);
    EXPECT_NE(resultText(audioOutputFailed).find(absent), std::string::npos)
        << resultText(audioOutputFailed);
    unsetenv("KESTRUNE_AUDIO");
    setenv("KESTRUNE_AUDIO_PCM", "null", 1);
    EXPECT_EQ(audioSetupOutput(programSetup), audioSuccess);
    EXPECT_STRNE(audioOutputName(), "jack");
    unsetenv("KESTRUNE_AUDIO_PCM");

    KESTRUNE_START_JACK_SERVER(m_server);
    EXPECT_EQ(audioSetupOutput(programSetup), audioSuccess);
    EXPECT_STREQ(audioOutputName(), "jack");
}

// A server that goes away mid-play is survived: the next command reports the loss once
// with its reason, later ones work, the playing voice still ends on time, and the
// library shuts down without hanging.
TEST_F(JackLibrary, ServerGoingAwayIsReportedOnceAndVoicesStillEnd) {
    KESTRUNE_START_JACK_SERVER(m_server);
    startLibrary("jack");
    ASSERT_EQ(audioSetupOutput(programSetup), audioSuccess) << resultText(audioOutputFailed);
    ASSERT_EQ(audioReserveVoices(2), audioSuccess);
    AudioVoice voice =
        playing(audiotest::sine16(441, audioOutputRate, 22050), false);  // half a second
    int state = 0;
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 1);
    m_server.kill();
    ASSERT_TRUE(waitUntil([] { return IJackClient::instance().lost(); }));

    EXPECT_EQ(audioSetVolume(voice, 32), audioOutputLost);
    EXPECT_NE(resultText(audioOutputLost).find("went away"), std::string::npos)
        << resultText(audioOutputLost);
    EXPECT_EQ(audioSetVolume(voice, 32), audioSuccess);
    EXPECT_EQ(audioSetPan(voice, 0), audioSuccess);
    EXPECT_TRUE(
        waitUntil([&] { return audioQueryState(voice, state) == audioSuccess && state == 0; },
                  std::chrono::seconds(10)))
        << "the voice never ended";
    EXPECT_EQ(audioCloseVoice(voice), audioSuccess);
}
