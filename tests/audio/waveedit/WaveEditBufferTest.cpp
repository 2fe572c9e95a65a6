// The edit buffer: filling and storing both sample widths, the range operations and the
// editor's Cut, Copy, Paste and Delete, and a store that never loses the wave.

#include "audio/WaveEditBuffer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/WaveEditCommands.hpp"
#include "audio/WaveEditTexts.hpp"
#include "audio/WaveEffects.hpp"
#include "audio/WaveGenerators.hpp"
#include "tests/audio/waveedit/WaveEditTestSupport.hpp"

using namespace waveedittest;

class WaveEditBufferTest : public WaveEditLibrary {};

// 8-bit bytes sit in the high half of the 16-bit value; a store without changes gives the
// same bytes back, -128 included.
TEST_F(WaveEditBufferTest, EightBitRoundTripKeepsBytes) {
    const Bytes bytes{0x80, 0x7F, 0x00, 0xFF, 0x01};
    auto wave = waveOf(bytes, 0);
    IWaveEditBuffer buffer(*wave);
    EXPECT_FALSE(buffer.is16Bit());
    EXPECT_EQ(buffer.left, (WaveSamples{-32768, 32512, 0, -256, 256}));
    ASSERT_TRUE(buffer.store());
    EXPECT_EQ(bytesOf(*wave->left), bytes);
}

// 16-bit pairs are read low byte first; an odd last byte is no sample.
TEST_F(WaveEditBufferTest, SixteenBitFillReadsLittleEndianPairs) {
    auto wave = waveOf({0x34, 0x12, 0x00, 0x80, 0xFF, 0xFF, 0x7F}, sampleFlag16Bit);
    IWaveEditBuffer buffer(*wave);
    EXPECT_EQ(buffer.left, (WaveSamples{0x1234, -32768, -1}));
    ASSERT_TRUE(buffer.store());
    EXPECT_EQ(bytesOf(*wave->left), (Bytes{0x34, 0x12, 0x00, 0x80, 0xFF, 0xFF}));
}

TEST(WaveEditRanges, InsertAtLimitedPositions) {
    struct Case {
        long long position;
        WaveSamples expected;
    };
    const Case cases[] = {{-1, {7, 8, 0, 1, 2}},
                          {0, {7, 8, 0, 1, 2}},
                          {1, {0, 7, 8, 1, 2}},
                          {3, {0, 1, 2, 7, 8}},
                          {9, {0, 1, 2, 7, 8}}};
    for (const Case& c : cases) {
        WaveSamples channel{0, 1, 2};
        insertRange(channel, {7, 8}, c.position);
        EXPECT_EQ(channel, c.expected) << "position " << c.position;
    }
}

TEST(WaveEditRanges, DeleteKeepsSampleEnd) {
    struct Case {
        long long start, end;
        WaveSamples expected;
    };
    const Case cases[] = {{0, 0, {0, 1, 2, 3}}, {1, 3, {0, 3}},     {0, 4, {}},
                          {3, 4, {0, 1, 2}},    {-2, 1, {1, 2, 3}}, {2, 9, {0, 1}}};
    for (const Case& c : cases) {
        WaveSamples channel{0, 1, 2, 3};
        deleteRange(channel, c.start, c.end);
        EXPECT_EQ(channel, c.expected) << c.start << ".." << c.end;
    }
}

TEST_F(WaveEditBufferTest, CopyIncludesEndAndSkipsOutside) {
    auto wave = wave16(ramp(5, 10));
    IWaveEditBuffer buffer(*wave);
    struct Case {
        long long start, end;
        WaveSamples expected;
    };
    const Case cases[] = {{1, 2, {11, 12}}, {3, 5, {13, 14}}, {-1, 0, {10}}, {7, 9, {}}};
    WaveSamples clipboard{99};
    for (const Case& c : cases) {
        copyRange(buffer, c.start, c.end, clipboard);
        EXPECT_EQ(clipboard, c.expected) << c.start << ".." << c.end;
    }
}

// Cut (10, 20) takes exactly the ten samples it removes from both channels, so a Paste at
// 10 restores the wave.
TEST_F(WaveEditBufferTest, CutThenPasteGivesTheWaveBack) {
    auto wave = wave16(ramp(30), ramp(30, 100));
    WaveSamples clipboard;
    {
        IWaveEditBuffer buffer(*wave);
        ASSERT_TRUE(cutSelection(buffer, 10, 20, clipboard));
        EXPECT_EQ(clipboard, ramp(10, 10));
        EXPECT_EQ(buffer.left.size(), 20u);
        EXPECT_EQ(buffer.left[10], 20);
        EXPECT_EQ(buffer.right[10], 120);
        ASSERT_TRUE(buffer.store());
    }
    EXPECT_EQ(wave->left->sample()->length, 40u);
    updateDuration(*wave);
    EXPECT_FLOAT_EQ(wave->left->duration(), 20.0f / 22050.0f);
    IWaveEditBuffer buffer(*wave);
    pasteClipboard(buffer, clipboard, 10);
    EXPECT_EQ(buffer.left, ramp(30));
    // The left clipboard goes into the right channel too.
    WaveSamples right = ramp(10, 100);
    right.insert(right.end(), clipboard.begin(), clipboard.end());
    const WaveSamples rest = ramp(10, 120);
    right.insert(right.end(), rest.begin(), rest.end());
    EXPECT_EQ(buffer.right, right);
}

// A selection past the wave deletes nothing; Cut still fills the clipboard. A selection
// ending at N works up to the last sample.
TEST_F(WaveEditBufferTest, DeleteRangeChecks) {
    auto wave = wave16(ramp(8));
    IWaveEditBuffer buffer(*wave);
    WaveSamples clipboard;
    EXPECT_FALSE(cutSelection(buffer, 5, 9, clipboard));
    EXPECT_EQ(clipboard, (WaveSamples{5, 6, 7}));
    EXPECT_EQ(buffer.left, ramp(8));
    EXPECT_FALSE(deleteSelection(buffer, -1, 3));
    EXPECT_TRUE(cutSelection(buffer, 5, 8, clipboard));
    EXPECT_EQ(clipboard, (WaveSamples{5, 6, 7}));
    EXPECT_EQ(buffer.left, ramp(5));
}

// Loop points stay in bytes; those past a shortened wave's end come back to it.
TEST_F(WaveEditBufferTest, StoreClampsLoopPointsInBytes) {
    auto wave = wave16(ramp(100));
    SampleStruct* sample = wave->left->sample();
    sample->loopStart = 60;
    sample->loopEnd = 180;
    IWaveEditBuffer buffer(*wave);
    deleteRange(buffer.left, 0, 50);
    ASSERT_TRUE(buffer.store());
    EXPECT_EQ(sample->length, 100u);
    EXPECT_EQ(sample->loopStart, 60u);
    EXPECT_EQ(sample->loopEnd, 100u);
    deleteRange(buffer.left, 0, 45);
    ASSERT_TRUE(buffer.store());
    EXPECT_EQ(sample->loopStart, 10u);
    EXPECT_EQ(sample->loopEnd, 10u);
}

// A failed allocation keeps both channels' data, lengths and loop points and says so.
TEST_F(WaveEditBufferTest, FailedAllocationKeepsTheWave) {
    auto wave = wave16(ramp(20), ramp(20, 50));
    const Bytes left = bytesOf(*wave->left), right = bytesOf(*wave->right);
    const unsigned char* leftData = wave->left->sample()->data;
    // The left channel's allocation fails, or the right one's after the left was made.
    for (int skip : {0, 1}) {
        IWaveEditBuffer buffer(*wave);
        deleteRange(buffer.left, 0, 5);
        deleteRange(buffer.right, 0, 5);
        audioFailNextAllocations(1, skip);
        EXPECT_FALSE(buffer.store());
        EXPECT_NE(buffer.failureText().find(waveStoreFailedText), std::string::npos);
        EXPECT_EQ(wave->left->sample()->data, leftData);
        EXPECT_EQ(bytesOf(*wave->left), left);
        EXPECT_EQ(bytesOf(*wave->right), right);
        EXPECT_EQ(wave->left->sample()->loopEnd, 40u);
        EXPECT_EQ(wave->right->sample()->loopEnd, 40u);
    }
    audioFailNextAllocations(0);
}

// A voice playing a looping wave goes on with valid data while another thread renders and
// commands store new data, and after each store it plays the new samples.
TEST_F(WaveEditBufferTest, PlayingVoiceFollowsStores) {
    auto wave = wave16(WaveSamples(4000, 16000), {}, 44100);
    wave->left->setLoop(true);
    ASSERT_EQ(audioPlay(wave->left->voice()), audioSuccess);
    std::atomic<bool> stop{false};
    std::thread renderer([&] {
        std::vector<float> frames(2 * 128);
        while (!stop.load()) audioRenderOffline(frames.data(), 128);
    });
    for (int i = 0; i < 50; ++i) {
        IWaveEditBuffer buffer(*wave);
        buffer.left.assign(static_cast<std::size_t>(1000 + 37 * i), i % 2 ? -16000 : 16000);
        ASSERT_TRUE(buffer.store());
    }
    stop = true;
    renderer.join();
    std::vector<float> frames(2 * 512);
    audioRenderOffline(frames.data(), 512);
    audioRenderOffline(frames.data(), 512);
    // The last store wrote negative samples, the first data positive ones.
    EXPECT_LT(frames[2 * 511], 0.0f);
}

// The delay effects and generators run at the left voice's frequency; a frequency of 0
// falls back to the sample's own rate.
TEST_F(WaveEditBufferTest, PlaybackRateFallsBackToTheSampleRate) {
    auto wave = wave16(ramp(10), ramp(10), 22050);
    IWaveEditBuffer buffer(*wave);
    EXPECT_EQ(buffer.playbackRate(), 22050u);
    ASSERT_EQ(audioSetFrequency(wave->left->voice(), 11025), audioSuccess);
    EXPECT_EQ(buffer.playbackRate(), 11025u);
    ASSERT_EQ(audioSetFrequency(wave->left->voice(), 0), audioSuccess);
    EXPECT_EQ(buffer.playbackRate(), 22050u);
}

// An 8-bit store keeps the high byte of each value, rounded down; full scale through the
// loud effects and a generator stays at full scale of its own sign.
TEST_F(WaveEditBufferTest, EightBitStoreTakesTheHighByte) {
    auto wave = waveOf(Bytes(8, 0), 0);
    {
        IWaveEditBuffer buffer(*wave);
        buffer.left = {32767, -32768, 255, 256, -1, -256, -257, 0};
        ASSERT_TRUE(buffer.store());
    }
    EXPECT_EQ(bytesOf(*wave->left), (Bytes{0x7F, 0x80, 0x00, 0x01, 0xFF, 0xFF, 0xFE, 0x00}));

    auto loud = waveOf(Bytes(4000, 0x7F), 0, Bytes(4000, 0x80));
    IWaveEditBuffer buffer(*loud);
    const long long end = static_cast<long long>(buffer.left.size());
    for (WaveSamples* channel : {&buffer.left, &buffer.right}) {
        changeVolume(*channel, 500, 0, end);
        delayEffect(*channel, buffer.playbackRate(), 0, end, echoParameters);
    }
    ASSERT_TRUE(buffer.store());
    EXPECT_EQ(bytesOf(*loud->left), Bytes(4000, 0x7F));
    EXPECT_EQ(bytesOf(*loud->right), Bytes(4000, 0x80));

    IWaveEditBuffer square(*loud);
    createSquare(square.left, square.playbackRate(), 0, end, 441, 441);
    ASSERT_TRUE(square.store());
    for (unsigned char b : bytesOf(*loud->left))
        ASSERT_TRUE(b == 0x75 || b == 0x8A) << int(b);  // +-30000, high byte
}
