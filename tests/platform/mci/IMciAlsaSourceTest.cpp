#include "platform/mci/IMciAlsaSource.hpp"

#include <gtest/gtest.h>

#include "tests/platform/mci/MciTakeFixture.hpp"

namespace {

bool nullDeviceOpens() {
    IMciAlsaSource probe("null");
    bool opens = probe.open({16, 44100, 2}) == mciSuccess;
    probe.close();
    return opens;
}

}  // namespace

class AlsaCapture : public MciTakeFixture {
  protected:
    void SetUp() override {
        if (!nullDeviceOpens())
            GTEST_SKIP() << "the ALSA PCM \"null\" does not open for capture here";
    }
};

// Through the ALSA "null" PCM (which writes nothing into the buffers) a take in each sample
// width arrives as whole buffers, in order, and ends with the stopped event.
TEST_F(AlsaCapture, NullDeviceTakeArrivesInOrder) {
    for (auto wave : {format(16, 44100, 2), format(8, 11025, 1)}) {
        openWith(std::make_unique<IMciAlsaSource>("null"));
        ASSERT_EQ(setUp(wave, 64 * wave.blockAlign(), 8), mciSuccess);
        ASSERT_EQ(startTake(), mciSuccess);
        ASSERT_TRUE(waitForBuffers(20));
        ASSERT_EQ(stopTake(), mciSuccess);
        TakeLog taken = log();
        std::uint64_t frame = 0;
        for (std::size_t i = 0; i < taken.startFrames.size(); ++i) {
            EXPECT_EQ(taken.startFrames[i], frame);
            frame += taken.filledLengths[i] / wave.blockAlign();
        }
        EXPECT_GE(taken.bytes.size(), 20u * 64 * wave.blockAlign());
        EXPECT_EQ(taken.bytes.size() % wave.blockAlign(), 0u);
        EXPECT_EQ(taken.stoppedEvents, 1);
        EXPECT_TRUE(taken.errors.empty());
        ASSERT_EQ(mciClose(m_id), mciSuccess);
        m_id = 0;
        std::lock_guard lock(m_logMutex);
        m_log = TakeLog{};
    }
}

// Closing a device whose ALSA capture runs ends it without a stop first.
TEST_F(AlsaCapture, CloseWhileCapturing) {
    openWith(std::make_unique<IMciAlsaSource>("null"));
    ASSERT_EQ(setUp(format(16, 22050, 1), 256, 4), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(10));
    EXPECT_EQ(mciClose(m_id), mciSuccess);
    m_id = 0;
    EXPECT_EQ(log().stoppedEvents, 1);
}

// A PCM that does not exist fails at the set-up with the open code; ALSA's own message goes
// into our error text and nothing to stderr.
TEST(MciAlsaSource, MissingPcmGivesItsMessageInTheText) {
    IMciAlsaSource source("kestrune_no_such_pcm");
    testing::internal::CaptureStderr();
    unsigned long result = source.open({16, 22050, 1});
    std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, mciSourceOpenFailed);
    EXPECT_EQ(stderrText, "");
    std::string text = mciErrorText(mciSourceOpenFailed);
    EXPECT_NE(text.find("kestrune_no_such_pcm"), std::string::npos) << text;
    EXPECT_NE(text.find("Unknown PCM"), std::string::npos) << text;
    EXPECT_EQ(source.start(), mciNotInitialised);
}
