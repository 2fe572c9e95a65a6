// Timed command groups: the mixer applies them on the frame of their time.

#include "platform/audiodev/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audiodev/SampleBuffer.hpp"

namespace {

constexpr unsigned kRate = 44100;
constexpr std::uint32_t kFrames = 256;
constexpr std::int64_t kSpanNs = 5'804'988;  // 256 frames at 44.1 kHz
constexpr std::int64_t kFirstNs = 1'000'000'000'000;
constexpr double kFrameNs = static_cast<double>(kSpanNs) / kFrames;

class AudioMixerTimedTest : public ::testing::Test {
  protected:
    AudioMixerTimedTest() {
        SampleBuffer* buffer = SampleBuffer::create(2 * 20000);
        const std::int16_t level = 8000;
        for (int i = 0; i < 20000; ++i) std::memcpy(buffer->bytes() + 2 * i, &level, 2);
        stage(AudioCommand::open);
        AudioCommand attach = command(AudioCommand::attach);
        attach.buffer = buffer;
        attach.frames = 20000;
        attach.wide = true;
        m_mixer.stage(attach);
        AudioCommand frequency = command(AudioCommand::setFrequency);
        frequency.value = kRate;
        m_mixer.stage(frequency);
        m_mixer.publish();
    }
    static AudioCommand command(AudioCommand::Kind kind, std::int64_t dueNs = 0) {
        AudioCommand made;
        made.kind = kind;
        made.handle = 1;
        made.dueNs = dueNs;
        return made;
    }
    void stage(AudioCommand::Kind kind, std::int64_t dueNs = 0) {
        m_mixer.stage(command(kind, dueNs));
    }
    // The first frame of one cycle that sounds, or -1.
    int firstSounding() {
        std::vector<float> left(kFrames), right(kFrames);
        m_mixer.renderFramesAt(left.data(), right.data(), kFrames, kFirstNs, kSpanNs);
        for (std::uint32_t i = 0; i < kFrames; ++i)
            if (left[i] != 0) return static_cast<int>(i);
        return -1;
    }

    AudioMixer m_mixer{kRate};
};

}  // namespace

// A timed play starts on the frame nearest to its time; the frames before it are silent.
TEST_F(AudioMixerTimedTest, PlayStartsOnTheFrameOfItsTime) {
    const struct {
        double frames;  // the time, in frames after the cycle's first
        int frame;      // where the sound begins
    } cases[] = {{0, 0}, {100.4, 100}, {100.6, 101}, {255.4, 255}, {-3, 0}};
    for (const auto& c : cases) {
        stage(AudioCommand::stop);
        stage(AudioCommand::setPosition);
        stage(AudioCommand::play, kFirstNs + static_cast<std::int64_t>(c.frames * kFrameNs));
        m_mixer.publish();
        EXPECT_EQ(firstSounding(), c.frame) << c.frames << " frames";
    }
}

// A group due in a later cycle waits, and so do the commands given after it: a stop given
// behind a timed play takes effect with it, so the play never sounds.
TEST_F(AudioMixerTimedTest, LaterCommandsWaitBehindATimedGroup) {
    stage(AudioCommand::play, kFirstNs + kSpanNs + 10 * static_cast<std::int64_t>(kFrameNs));
    m_mixer.publish();
    EXPECT_EQ(firstSounding(), -1);
    stage(AudioCommand::stop);
    m_mixer.publish();
    EXPECT_EQ(firstSounding(), -1);  // the same cycle again: still waiting
    std::vector<float> left(kFrames), right(kFrames);
    m_mixer.renderFramesAt(left.data(), right.data(), kFrames, kFirstNs + kSpanNs, kSpanNs);
    for (float value : left) ASSERT_EQ(value, 0.0f);
}
