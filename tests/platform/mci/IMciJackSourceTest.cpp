#include "platform/mci/IMciJackSource.hpp"

#include <gtest/gtest.h>

#include "platform/mci/MciCaptureSources.hpp"
#include "platform/sound/IJackClient.hpp"
#include "tests/platform/mci/MciTakeFixture.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

namespace {

std::vector<int> samples16(const std::vector<std::uint8_t>& bytes) {
    std::vector<int> values(bytes.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return values;
}

bool waitUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

// A take from our JACK capture ports, fed by a test client that plays the ramp.
class JackCapture : public MciTakeFixture {
  protected:
    void TearDown() override {
        MciTakeFixture::TearDown();
        m_id = 0;
        m_feeder.close();
        IJackClient::instance().close();
        m_server.stop();
    }

    // The device over a JACK source, set up for the format, with the feeder joined to
    // each of its channels.
    void openFedTake(const MciWaveFormatStruct& wave) {
        openWith(std::make_unique<IMciJackSource>());
        ASSERT_EQ(setUp(wave, 1024 * wave.blockAlign(), 8), mciSuccess)
            << mciErrorText(mciSourceOpenFailed);
        ASSERT_TRUE(m_feeder.open(false));
        std::string self = IJackClient::instance().clientName();
        ASSERT_TRUE(m_feeder.connect(m_feeder.portName(), self + ":in_left"));
        if (wave.channels == 2) {
            ASSERT_TRUE(m_feeder.connect(m_feeder.portName(), self + ":in_right"));
        }
    }

    // The take's values of one channel, from the first that is not silence on.
    std::vector<int> channel(const TakeLog& taken, std::uint32_t channels, std::uint32_t which) {
        std::vector<int> all = samples16(taken.bytes);
        std::vector<int> values;
        for (std::size_t i = which; i < all.size(); i += channels)
            if (!values.empty() || all[i] != 0) values.push_back(all[i]);
        return values;
    }

    JackTestServer m_server;
    JackTestPeer m_feeder;
};

}  // namespace

// Audio from a test client's output arrives in the buffers whole and in order, on every
// channel, when the take runs at the server's rate: each value is the one after the last
// (but where the server reported a late cycle).
TEST_F(JackCapture, FedAudioArrivesInTheBuffersInOrder) {
    KESTRUNE_START_JACK_SERVER(m_server, 44100, 256);
    for (std::uint32_t channels : {1u, 2u}) {
        SCOPED_TRACE(channels);
        MciWaveFormatStruct wave = format(16, 44100, channels);
        openFedTake(wave);
        ASSERT_EQ(startTake(), mciSuccess);
        ASSERT_TRUE(waitForBuffers(24));
        ASSERT_EQ(stopTake(), mciSuccess);
        TakeLog taken = log();
        EXPECT_TRUE(taken.errors.empty());
        EXPECT_EQ(taken.stoppedEvents, 1);
        std::uint64_t frame = 0;
        for (std::size_t i = 0; i < taken.startFrames.size(); ++i) {
            EXPECT_EQ(taken.startFrames[i], frame);
            frame += taken.filledLengths[i] / wave.blockAlign();
        }
        for (std::uint32_t which = 0; which < channels; ++which) {
            std::vector<int> values = channel(taken, channels, which);
            ASSERT_GT(values.size(), 16000u);
            std::size_t breaks = 0;
            for (std::size_t i = 1; i < values.size(); ++i)
                breaks += values[i] != (values[i - 1] + 1) % 32768;
            EXPECT_LE(breaks, static_cast<std::size_t>(m_feeder.xruns())) << "channel " << which;
        }
        ASSERT_EQ(mciClose(m_id), mciSuccess);
        m_id = 0;
        m_feeder.close();
        std::lock_guard lock(m_logMutex);
        m_log = TakeLog{};
    }
}

// A take at 22050 Hz from a server at 48000 Hz is converted: the ramp advances by
// 48000 / 22050 steps a frame, never backwards. The filter rings for a while around the
// ramp's wraps and the start, which are left out.
TEST_F(JackCapture, TakeAtAnotherRateIsConverted) {
    KESTRUNE_START_JACK_SERVER(m_server, 48000, 256);
    openFedTake(format(16, 22050, 1));
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(12));
    ASSERT_EQ(stopTake(), mciSuccess);
    std::vector<int> values = channel(log(), 1, 0);
    ASSERT_GT(values.size(), 8000u);
    const double expected = 48000.0 / 22050.0;
    // Longer than the filter's reach on either side of a jump, in take frames.
    constexpr std::size_t guard = 512;
    std::vector<bool> nearJump(values.size(), false);
    for (std::size_t i = 0; i < std::min(guard, values.size()); ++i) nearJump[i] = true;
    for (std::size_t i = 1; i < values.size(); ++i) {
        int step = values[i] - values[i - 1];
        if (step >= 0 && std::abs(step - expected) < 64) continue;  // no wrap, no lost cycle
        for (std::size_t j = i > guard ? i - guard : 0; j < std::min(values.size(), i + guard); ++j)
            nearJump[j] = true;
    }
    std::size_t strays = 0, steps = 0;
    double advance = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (nearJump[i]) continue;
        int step = values[i] - values[i - 1];
        if (std::abs(step - expected) > 1.0) {
            ++strays;
        } else {
            advance += step;
            ++steps;
        }
    }
    EXPECT_LE(strays, static_cast<std::size_t>(2 * m_feeder.xruns()));
    ASSERT_GT(steps, 8000u);
    EXPECT_NEAR(advance / steps, expected, 0.01);
}

// A server that goes away mid-take ends the take with one error event whose text says so,
// then the stopped event; closing the device does not hang.
TEST_F(JackCapture, ServerGoingAwayEndsTheTakeWithOneError) {
    KESTRUNE_START_JACK_SERVER(m_server);
    openFedTake(format(16, 44100, 2));
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(4));
    m_server.kill();
    ASSERT_TRUE(waitUntil([&] { return log().stoppedEvents == 1; })) << "the take did not end";
    TakeLog taken = log();
    ASSERT_EQ(taken.errors.size(), 1u);
    EXPECT_EQ(taken.errors[0], mciCaptureFailed);
    EXPECT_NE(mciErrorText(mciCaptureFailed).find("went away"), std::string::npos)
        << mciErrorText(mciCaptureFailed);
    m_feeder.close();
    EXPECT_EQ(mciClose(m_id), mciSuccess);
    m_id = 0;
}

// With neither KESTRUNE_AUDIO_IN nor KESTRUNE_AUDIO a running server makes JACK the source.
TEST_F(JackCapture, JackIsChosenWhenAServerAnswers) {
    KESTRUNE_START_JACK_SERVER(m_server);
    const char* audio = std::getenv("KESTRUNE_AUDIO");
    std::string saved = audio ? audio : "";
    unsetenv("KESTRUNE_AUDIO");
    unsetenv("KESTRUNE_AUDIO_IN");
    EXPECT_EQ(mciChosenCaptureSource(), "jack");
    std::unique_ptr<IMciCaptureSource> source;
    EXPECT_EQ(mciMakeCaptureSource("jack", source), mciSuccess);
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->name(), "jack");
    if (!saved.empty()) setenv("KESTRUNE_AUDIO", saved.c_str(), 1);
}
