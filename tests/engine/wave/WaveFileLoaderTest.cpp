// Loading wave files into the sounds of a WaveStruct.

#include "engine/wave/WaveFileLoader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/wave/WaveStruct.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"

using namespace wavetest;

namespace {

Bytes sampleBytes(const IWaveSound& sound) {
    const SampleStruct* sample = sound.sample();
    if (!sample || !sample->data) return {};
    return Bytes(sample->data, sample->data + sample->length);
}

int panOf(const IWaveSound& sound) {
    int pan = -1;
    audioGetPan(sound.voice(), pan);
    return pan;
}

int volumeOf(const IWaveSound& sound) {
    int volume = -1;
    audioGetVolume(sound.voice(), volume);
    return volume;
}

// Puts a LIST chunk of odd size (with its pad byte) between "fmt " and "data".
Bytes withListChunk(const Bytes& file) {
    Bytes out(file.begin(), file.begin() + 36);
    const unsigned char list[] = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'I', 'N', 'F', 'O', 'x', 0};
    out.insert(out.end(), std::begin(list), std::end(list));
    out.insert(out.end(), file.begin() + 36, file.end());
    const std::uint32_t size = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(&out[4], &size, 4);
    return out;
}

}  // namespace

class WaveFileLoaderTest : public WaveLibrary {};

// Every kind sox makes (8/16 bits, mono/stereo, 11025-44100 Hz) loads: one sound in the
// middle for mono, two panned hard for stereo, each channel's bytes, rate, flags, frame
// size and duration right.
TEST_F(WaveFileLoaderTest, EveryKindLoadsWithItsFormat) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the test makes its files with it";
    for (int bits : {8, 16})
        for (int channels : {1, 2})
            for (int rate : {11025, 22050, 44100}) {
                SCOPED_TRACE(testing::Message()
                             << bits << " bits, " << channels << " ch, " << rate << " Hz");
                const std::string file = soxSine(
                    "k" + std::to_string(bits) + std::to_string(channels) + std::to_string(rate) +
                        ".wav",
                    bits, channels, rate, 0.1, bits == 8 ? "unsigned-integer" : "signed-integer");
                WaveStruct wave(WaveStruct::Empty{});
                ASSERT_EQ(loadWaveFile(&wave, file.c_str()), waveLoadSuccess);
                ASSERT_TRUE(wave.left && wave.left->sample());
                EXPECT_EQ(wave.isStereo(), channels == 2);
                const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(rate * 0.1));
                const SampleStruct& left = *wave.left->sample();
                EXPECT_EQ(left.length, frames * (bits / 8));
                EXPECT_EQ(left.loopEnd, left.length);
                EXPECT_EQ(left.rate, rate);
                EXPECT_EQ(left.flags, (bits == 16 ? 0x0001 : 0) | (channels == 2 ? 0x0100 : 0));
                EXPECT_EQ(wave.left->frameSize(), channels * bits / 8);
                EXPECT_NEAR(wave.left->duration(), 0.1, 0.001);
                EXPECT_EQ(volumeOf(*wave.left), 64);
                EXPECT_EQ(panOf(*wave.left), channels == 2 ? 0 : 127);
                EXPECT_EQ(wave.left->fileName(), file);
                if (channels == 2) {
                    EXPECT_EQ(wave.right->sample()->length, left.length);
                    EXPECT_EQ(panOf(*wave.right), 255);
                    EXPECT_NEAR(wave.right->duration(), 0.1, 0.001);
                }
            }
}

// A 16-bit stereo file splits by whole frames: the left gets bytes 0, 1, 4, 5 ... and the
// right 2, 3, 6, 7 ...; a LIST chunk of odd size before the data is passed over.
TEST_F(WaveFileLoaderTest, StereoSplitsWholeFramesPastAListChunk) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the test makes its files with it";
    Bytes raw;
    for (int i = 0; i < 400; ++i) raw.push_back(static_cast<unsigned char>(i * 7 + 1));
    const std::string plain = soxFromRaw("split.wav", raw, 16, 2, 44100);
    const std::string listed = path("listed.wav");
    writeFile(listed, withListChunk(readFile(plain)));
    for (const std::string& file : {plain, listed}) {
        WaveStruct wave(WaveStruct::Empty{});
        ASSERT_EQ(loadWaveFile(&wave, file.c_str()), waveLoadSuccess);
        Bytes left, right;
        for (std::size_t i = 0; i < raw.size(); i += 4) {
            left.insert(left.end(), {raw[i], raw[i + 1]});
            right.insert(right.end(), {raw[i + 2], raw[i + 3]});
        }
        EXPECT_EQ(sampleBytes(*wave.left), left);
        EXPECT_EQ(sampleBytes(*wave.right), right);
    }
}

// 8-bit data becomes signed: 0x80 0xFF 0x00 gives 0x00 0x7F 0x80.
TEST_F(WaveFileLoaderTest, EightBitDataIsMadeSigned) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the test makes its files with it";
    const std::string file = soxFromRaw("eight.wav", {0x80, 0xFF, 0x00}, 8, 1, 11025);
    WaveStruct wave(WaveStruct::Empty{});
    ASSERT_EQ(loadWaveFile(&wave, file.c_str()), waveLoadSuccess);
    EXPECT_EQ(sampleBytes(*wave.left), (Bytes{0x00, 0x7F, 0x80}));
    EXPECT_EQ(wave.left->frameSize(), 1);
}

// A data chunk cut short keeps the whole frames that were there, never a split frame.
TEST_F(WaveFileLoaderTest, TruncatedDataKeepsTheWholeFramesRead) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the test makes its files with it";
    Bytes raw;
    for (int i = 0; i < 4000; ++i) raw.push_back(static_cast<unsigned char>(i));
    Bytes file = readFile(soxFromRaw("full.wav", raw, 16, 2, 22050));
    file.resize(44 + 1003);  // 250 whole frames and three bytes of the next
    const std::string cut = path("cut.wav");
    writeFile(cut, file);
    WaveStruct wave(WaveStruct::Empty{});
    ASSERT_EQ(loadWaveFile(&wave, cut.c_str()), waveLoadSuccess);
    ASSERT_TRUE(wave.right);
    EXPECT_EQ(wave.left->sample()->length, 500u);
    EXPECT_EQ(wave.right->sample()->length, 500u);
    EXPECT_EQ(sampleBytes(*wave.right)[498], raw[998]);  // frame 249, right side
}

// Files the program cannot play are refused with the load's results; the left sound
// exists all the same.
TEST_F(WaveFileLoaderTest, UnplayableFilesAreRefused) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the test makes its files with it";
    writeFile(path("text.wav"),
              Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'});
    Bytes noData = readFile(soxSine("nodata-src.wav", 16, 1, 8000, 0.01));
    noData.resize(36);
    const std::uint32_t size = 28;
    std::memcpy(&noData[4], &size, 4);
    writeFile(path("nodata.wav"), noData);
    struct Case {
        std::string file;
        int result;
    } cases[] = {
        {path("missing.wav"), waveLoadNotOpened},
        {path("text.wav"), waveLoadNotWave},
        {path("nodata.wav"), waveLoadNotWave},
        {soxSine("float.wav", 32, 1, 22050, 0.01, "floating-point"), waveLoadNotWave},
        {soxSine("24.wav", 24, 1, 22050, 0.01), waveLoadNotWave},
        {soxSine("32.wav", 32, 1, 22050, 0.01), waveLoadNotWave},
        {soxSine("three.wav", 16, 3, 22050, 0.01), waveLoadNotWave},
        {soxSine("fast.wav", 16, 1, 96000, 0.01), waveLoadNotWave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WaveStruct wave(WaveStruct::Empty{});
        EXPECT_EQ(loadWaveFile(&wave, c.file.c_str()), c.result);
        EXPECT_TRUE(wave.left);
        EXPECT_FALSE(wave.right);
    }
    EXPECT_EQ(freeAudioVoices.load(), audioMaximumVoices);
}

// The split never writes past its buffers: a partial frame at the end is left out.
TEST(SplitStereoFrames, PartialFrameIsLeftOut) {
    const unsigned char frames[] = {1, 2, 3, 4, 5, 6, 7};
    Bytes left, right;
    splitStereoFrames(frames, sizeof frames, 2, left, right);
    EXPECT_EQ(left, (Bytes{1, 2}));
    EXPECT_EQ(right, (Bytes{3, 4}));
    splitStereoFrames(frames, sizeof frames, 1, left, right);
    EXPECT_EQ(left, (Bytes{1, 3, 5}));
    EXPECT_EQ(right, (Bytes{2, 4, 6}));
}
