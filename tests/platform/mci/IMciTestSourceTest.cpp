#include "platform/mci/IMciTestSource.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/mci/MciResult.hpp"

namespace {

std::vector<std::uint8_t> readOnce(IMciTestSource& source, std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes, 0xEE);
    std::size_t got = 0;
    std::stop_source stop;
    EXPECT_EQ(source.read(out, got, stop.get_token()), mciSuccess);
    out.resize(got);
    return out;
}

MciTestSignalStruct signalOf(MciTestSignalStruct::Kind kind) {
    MciTestSignalStruct signal;
    signal.kind = kind;
    return signal;
}

}  // namespace

// The ramp counts raw sample values up over the channels: bytes at 8 bits, little-endian
// words at 16 bits.
TEST(MciTestSource, RampCountsRawSamples) {
    IMciTestSource eight(signalOf(MciTestSignalStruct::ramp));
    ASSERT_EQ(eight.open({8, 11025, 2}), mciSuccess);
    ASSERT_EQ(eight.start(), mciSuccess);
    EXPECT_EQ(readOnce(eight, 6), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(readOnce(eight, 2), (std::vector<std::uint8_t>{6, 7}));

    IMciTestSource sixteen(signalOf(MciTestSignalStruct::ramp));
    ASSERT_EQ(sixteen.open({16, 44100, 1}), mciSuccess);
    ASSERT_EQ(sixteen.start(), mciSuccess);
    std::vector<std::uint8_t> words(2 * 300);
    mciTestSignalFill(signalOf(MciTestSignalStruct::ramp), {16, 44100, 1}, 0, words);
    EXPECT_EQ(readOnce(sixteen, words.size()), words);
    EXPECT_EQ(words[2 * 258], 2);
    EXPECT_EQ(words[2 * 258 + 1], 1);
}

// Given samples play from their first frame, loop or fall silent (0 at 16 bits, 128 at 8),
// and a read of part of a frame gives nothing.
TEST(MciTestSource, SamplesLoopOrFallSilent) {
    MciTestSignalStruct signal = signalOf(MciTestSignalStruct::samples);
    signal.sampleData = {10, 20, 30};
    IMciTestSource looping(signal);
    ASSERT_EQ(looping.open({8, 22050, 1}), mciSuccess);
    ASSERT_EQ(looping.start(), mciSuccess);
    EXPECT_EQ(readOnce(looping, 7), (std::vector<std::uint8_t>{10, 20, 30, 10, 20, 30, 10}));

    signal.loop = false;
    IMciTestSource once(signal);
    ASSERT_EQ(once.open({8, 22050, 1}), mciSuccess);
    ASSERT_EQ(once.start(), mciSuccess);
    EXPECT_EQ(readOnce(once, 5), (std::vector<std::uint8_t>{10, 20, 30, 128, 128}));

    signal.sampleData = {1, 2, 3, 4};
    IMciTestSource wide(signal);
    ASSERT_EQ(wide.open({16, 22050, 2}), mciSuccess);
    ASSERT_EQ(wide.start(), mciSuccess);
    EXPECT_EQ(readOnce(wide, 10), (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_TRUE(readOnce(wide, 3).empty());
}

// Samples that are not whole frames of the take's format are refused when opened.
TEST(MciTestSource, SamplesMustBeWholeFrames) {
    MciTestSignalStruct signal = signalOf(MciTestSignalStruct::samples);
    signal.sampleData = {1, 2, 3};
    IMciTestSource source(signal);
    EXPECT_EQ(source.open({16, 22050, 1}), mciSourceOpenFailed);
    EXPECT_NE(mciErrorText(mciSourceOpenFailed).find("whole number of frames"), std::string::npos);
    EXPECT_EQ(source.open({16, 44100, 3}), mciInvalidChannels);
}

// The tone puts a sine on the left and a cosine on the right at the given amplitude.
TEST(MciTestSource, ToneIsSineLeftCosineRight) {
    MciTestSignalStruct signal;
    signal.toneFrequency = 11025.0 / 4;
    signal.toneAmplitude = 1.0;
    std::vector<std::uint8_t> bytes(4 * 2);
    mciTestSignalFill(signal, {16, 11025, 2}, 0, bytes);
    auto sample = [&](int i) {
        return static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), 32767);
    EXPECT_EQ(sample(3), 0);
    std::vector<std::uint8_t> eight(2);
    mciTestSignalFill(signal, {8, 11025, 1}, 1, eight);
    EXPECT_EQ(eight[0], 255);
    EXPECT_EQ(eight[1], 128);
}

// After its frame limit the source waits, and a stop request ends the wait with nothing.
TEST(MciTestSource, FrameLimitWaitsForTheStop) {
    MciTestSignalStruct signal = signalOf(MciTestSignalStruct::ramp);
    signal.frameLimit = 3;
    IMciTestSource source(signal);
    ASSERT_EQ(source.open({8, 11025, 1}), mciSuccess);
    ASSERT_EQ(source.start(), mciSuccess);
    EXPECT_EQ(readOnce(source, 10).size(), 3u);
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    std::vector<std::uint8_t> space(10);
    std::size_t got = 99;
    EXPECT_EQ(source.read(space, got, stop.get_token()), mciSuccess);
    EXPECT_EQ(got, 0u);
    stopper.join();
}

// Paced, the source gives no more than real time allows: a read at once after the start
// cannot fill a whole second.
TEST(MciTestSource, PacedSourceKeepsToRealTime) {
    MciTestSignalStruct signal = signalOf(MciTestSignalStruct::ramp);
    signal.paced = true;
    IMciTestSource source(signal);
    EXPECT_TRUE(source.isRealTime());
    ASSERT_EQ(source.open({16, 44100, 2}), mciSuccess);
    ASSERT_EQ(source.start(), mciSuccess);
    std::vector<std::uint8_t> second = readOnce(source, 44100 * 4);
    EXPECT_GT(second.size(), 0u);
    EXPECT_LT(second.size(), 44100u * 4 / 2);
    EXPECT_EQ(second.size() % 4, 0u);
}

// A new take starts the stream again at its first frame.
TEST(MciTestSource, StartBeginsTheStreamAgain) {
    IMciTestSource source(signalOf(MciTestSignalStruct::ramp));
    ASSERT_EQ(source.open({8, 11025, 1}), mciSuccess);
    ASSERT_EQ(source.start(), mciSuccess);
    readOnce(source, 5);
    ASSERT_EQ(source.start(), mciSuccess);
    EXPECT_EQ(readOnce(source, 2), (std::vector<std::uint8_t>{0, 1}));
}

// The signal set for the program is the one later sources get.
TEST(MciTestSource, SetSignalIsKept) {
    MciTestSignalStruct signal = signalOf(MciTestSignalStruct::samples);
    signal.sampleData = {7, 8};
    mciSetTestSignal(signal);
    EXPECT_EQ(mciTestSignal().sampleData, signal.sampleData);
    mciSetTestSignal(MciTestSignalStruct{});
    EXPECT_EQ(mciTestSignal().kind, MciTestSignalStruct::tone);
}
