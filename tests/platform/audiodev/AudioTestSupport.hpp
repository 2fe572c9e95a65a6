#pragma once
// Helpers of the audio library tests: a started library on the offline output, samples
// made in memory, and measurements of rendered signals.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audiodev/AudioDevice.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace audiotest {

// The library started with the offline output at 44100 Hz and 32 voices.
class OfflineLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("KESTRUNE_AUDIO", "offline", 1);
        ASSERT_EQ(audioStartup(), audioSuccess);
        ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
                  audioSuccess);
        ASSERT_STREQ(audioOutputName(), "offline");
        ASSERT_EQ(audioReserveVoices(audioMaximumVoices), audioSuccess);
    }
    void TearDown() override {
        for (SampleStruct* sample : m_samples) {
            audioReleaseData(sample);
            delete sample;
        }
        EXPECT_EQ(audioShutdown(), audioSuccess);
    }

    // A descriptor with library data holding the given 16-bit samples, committed.
    SampleStruct* sample16(const std::vector<std::int16_t>& values, std::uint16_t rate) {
        auto* sample = new SampleStruct{};
        m_samples.push_back(sample);
        sample->length = static_cast<std::uint32_t>(values.size() * 2);
        sample->loopEnd = sample->length;
        sample->rate = rate;
        sample->flags = sampleFlag16Bit;
        EXPECT_EQ(audioAllocateData(sample), audioSuccess);
        for (std::size_t i = 0; i < values.size(); ++i) {
            sample->data[2 * i] = static_cast<unsigned char>(values[i] & 0xFF);
            sample->data[2 * i + 1] = static_cast<unsigned char>((values[i] >> 8) & 0xFF);
        }
        EXPECT_EQ(audioCommitData(sample, 0, sample->length), audioSuccess);
        return sample;
    }
    SampleStruct* sample8(const std::vector<std::int8_t>& values, std::uint16_t rate) {
        auto* sample = new SampleStruct{};
        m_samples.push_back(sample);
        sample->length = static_cast<std::uint32_t>(values.size());
        sample->loopEnd = sample->length;
        sample->rate = rate;
        EXPECT_EQ(audioAllocateData(sample), audioSuccess);
        for (std::size_t i = 0; i < values.size(); ++i)
            sample->data[i] = static_cast<unsigned char>(values[i]);
        EXPECT_EQ(audioCommitData(sample, 0, sample->length), audioSuccess);
        return sample;
    }
    // A voice playing nothing yet, with the sample attached.
    AudioVoice voiceWith(SampleStruct* sample) {
        AudioVoice voice = 0;
        EXPECT_EQ(audioOpenVoice(voice), audioSuccess);
        EXPECT_EQ(audioAttach(voice, sample), audioSuccess);
        return voice;
    }

    std::vector<SampleStruct*> m_samples;
};

inline std::vector<std::int16_t> sine16(double hertz, std::uint32_t rate, std::size_t frames,
                                        double amplitude = 16000) {
    std::vector<std::int16_t> values(frames);
    for (std::size_t i = 0; i < frames; ++i)
        values[i] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * M_PI * hertz * i / rate)));
    return values;
}

// Interleaved frames, split into sides.
struct Rendered {
    std::vector<float> left;
    std::vector<float> right;
};

inline Rendered render(std::size_t frames) {
    std::vector<float> interleaved(2 * frames);
    EXPECT_EQ(audioRenderOffline(interleaved.data(), frames), audioSuccess);
    Rendered out;
    for (std::size_t i = 0; i < frames; ++i) {
        out.left.push_back(interleaved[2 * i]);
        out.right.push_back(interleaved[2 * i + 1]);
    }
    return out;
}

// The frequency of a periodic signal from its rising zero crossings (interpolated).
inline double measuredFrequency(const std::vector<float>& signal, double rate) {
    std::vector<double> crossings;
    for (std::size_t i = 1; i < signal.size(); ++i)
        if (signal[i - 1] < 0 && signal[i] >= 0)
            crossings.push_back(i - 1 + signal[i - 1] / (signal[i - 1] - signal[i]));
    if (crossings.size() < 2) return 0;
    return (crossings.size() - 1) * rate / (crossings.back() - crossings.front());
}

inline double rms(const std::vector<float>& signal, std::size_t from = 0,
                  std::size_t to = SIZE_MAX) {
    to = std::min(to, signal.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(signal[i]) * signal[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0;
}

inline double peak(const std::vector<float>& signal, std::size_t from = 0,
                   std::size_t to = SIZE_MAX) {
    to = std::min(to, signal.size());
    double most = 0;
    for (std::size_t i = from; i < to; ++i) most = std::max(most, double(std::fabs(signal[i])));
    return most;
}

// A private directory for the files a test makes; removed with the object.
using TempDir = TemporaryDirectory;

inline bool haveSox() {
    return std::system("sox --version > /dev/null 2>&1") == 0;
}

// sox makes a wave file of frames samples of a sine (the input rate is the output's, so
// the length is exact).
inline bool soxSine(const std::string& path, unsigned rate, unsigned channels, unsigned bits,
                    unsigned frames, unsigned hertz = 440) {
    std::string command = "sox -V1 -D -r " + std::to_string(rate) + " -n -r " +
                          std::to_string(rate) + " -c " + std::to_string(channels) + " -b " +
                          std::to_string(bits) + " -e " +
                          (bits == 8 ? "unsigned-integer" : "signed-integer") + " '" + path +
                          "' synth " + std::to_string(frames) + "s sine " + std::to_string(hertz);
    return std::system(command.c_str()) == 0;
}

}  // namespace audiotest
