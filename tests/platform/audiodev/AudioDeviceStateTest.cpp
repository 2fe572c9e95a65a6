// The library's operations on samples and voices, and its start-up rules.

#include "platform/audiodev/AudioDeviceState.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/audiodev/AudioTestSupport.hpp"

using namespace audiotest;

class AudioDeviceStateTest : public OfflineLibrary {};

// Data released (or reallocated) while a voice plays stays readable: the voice plays on
// from its own reference until it is attached to something else or closed.
TEST_F(AudioDeviceStateTest, ReleasedDataPlaysOnUntilTheVoiceLetsGo) {
    SampleStruct* sample = sample16(std::vector<std::int16_t>(8000, 12000), 44100);
    AudioVoice voice = voiceWith(sample);
    ASSERT_EQ(audioSetPan(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    render(100);
    ASSERT_EQ(audioReleaseData(sample), audioSuccess);
    EXPECT_EQ(sample->data, nullptr);
    ASSERT_EQ(audioAllocateData(sample), audioSuccess);  // new, zeroed memory
    Rendered out = render(1000);
    EXPECT_FLOAT_EQ(out.left[999], 12000.0f / 32768);
    ASSERT_EQ(audioAttach(voice, sample), audioSuccess);
    EXPECT_EQ(peak(render(100).left), 0.0);
}

// A descriptor emptied of its data (length 0) may be attached: the voice lets its old
// data go and plays nothing, also when asked to play again; data of a length but none
// allocated is still refused.
TEST_F(AudioDeviceStateTest, EmptiedSampleLeavesTheVoiceNothingToPlay) {
    SampleStruct* sample = sample16(std::vector<std::int16_t>(8000, 12000), 44100);
    sample->flags |= sampleFlagLoop;
    AudioVoice voice = voiceWith(sample);
    ASSERT_EQ(audioSetPan(voice, 0), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    ASSERT_GT(peak(render(100).left), 0.0);
    ASSERT_EQ(audioReleaseData(sample), audioSuccess);
    sample->length = 100;
    EXPECT_EQ(audioAttach(voice, sample), audioDataNotAllocated);
    sample->length = 0;
    ASSERT_EQ(audioAttach(voice, sample), audioSuccess);
    EXPECT_EQ(peak(render(1000).left), 0.0);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    EXPECT_EQ(peak(render(1000).left), 0.0);
    int state = 1;
    ASSERT_EQ(audioQueryState(voice, state), audioSuccess);
    EXPECT_EQ(state, 0);
}

// Only data the library allocated can be attached, committed or released; a commit must
// lie inside the data.
TEST_F(AudioDeviceStateTest, ForeignDataIsRefused) {
    unsigned char own[16] = {};
    SampleStruct foreign{own, 16, 0, 16, 22050, 0};
    AudioVoice voice = 0;
    ASSERT_EQ(audioOpenVoice(voice), audioSuccess);
    EXPECT_EQ(audioAttach(voice, &foreign), audioDataNotAllocated);
    EXPECT_EQ(audioCommitData(&foreign, 0, 16), audioDataNotAllocated);
    EXPECT_EQ(audioReleaseData(&foreign), audioDataNotAllocated);
    EXPECT_EQ(foreign.data, own);
    EXPECT_EQ(audioReleaseDescriptor(&foreign), audioInvalidParameter);
    SampleStruct* sample = sample8({1, 2, 3, 4}, 22050);
    EXPECT_EQ(audioCommitData(sample, 2, 3), audioInvalidParameter);
    EXPECT_EQ(audioPlay(voice), audioDataNotAllocated);
    SampleStruct empty{};
    EXPECT_EQ(audioAllocateData(&empty), audioInvalidParameter);
}

// The library's file load makes a signed mono sample: 8-bit data flipped to signed, a
// stereo file averaged, with rate, flags and loop end set; releasing the descriptor gives
// both back.
TEST_F(AudioDeviceStateTest, LoadFileMakesASignedMonoSample) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed";
    TempDir dir;
    struct LoadCase {
        unsigned channels;
        unsigned bits;
    };
    for (LoadCase c : {LoadCase{1, 8}, LoadCase{2, 8}, LoadCase{1, 16}, LoadCase{2, 16}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.bits << " bits");
        std::string path = dir.file("load.wav");
        ASSERT_TRUE(soxSine(path, 22050, c.channels, c.bits, 2205, 441));
        SampleStruct* sample = nullptr;
        ASSERT_EQ(audioLoadFile(path.c_str(), sample, 0), audioSuccess);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->rate, 22050);
        EXPECT_EQ(sample->length, 2205u * c.bits / 8);
        EXPECT_EQ(sample->loopEnd, sample->length);
        EXPECT_EQ(sample->flags,
                  (c.bits == 16 ? sampleFlag16Bit : 0) | (c.channels == 2 ? sampleFlagStereo : 0));
        // A sine starts near 0: signed data begins near 0, not near 0x80.
        int first = c.bits == 8
                        ? static_cast<signed char>(sample->data[0])
                        : static_cast<std::int16_t>(sample->data[0] | sample->data[1] << 8) / 256;
        EXPECT_LE(std::abs(first), 2);
        AudioVoice voice = voiceWith(sample);
        ASSERT_EQ(audioPlay(voice), audioSuccess);
        EXPECT_NEAR(measuredFrequency(render(3000).left, 44100), 441, 1);
        EXPECT_EQ(audioReleaseDescriptor(sample), audioSuccess);
        EXPECT_GT(peak(render(100).left), 0.1);  // the voice still holds its data
        EXPECT_EQ(audioCloseVoice(voice), audioSuccess);
    }
    SampleStruct* none = nullptr;
    EXPECT_EQ(audioLoadFile(dir.file("missing.wav").c_str(), none, 0), audioFileNotOpened);
    EXPECT_EQ(none, nullptr);
}

// Voices are handed out up to the reserved count; a closed voice's handle stays dead
// even when its slot is opened again.
TEST_F(AudioDeviceStateTest, VoicesUpToTheReservationAndStaleHandlesRefused) {
    ASSERT_EQ(audioReserveVoices(3), audioSuccess);
    AudioVoice voices[3] = {};
    for (AudioVoice& voice : voices) ASSERT_EQ(audioOpenVoice(voice), audioSuccess);
    AudioVoice extra = 0;
    EXPECT_EQ(audioOpenVoice(extra), audioNoFreeVoice);
    ASSERT_EQ(audioCloseVoice(voices[1]), audioSuccess);
    ASSERT_EQ(audioOpenVoice(extra), audioSuccess);
    EXPECT_NE(extra, voices[1]);
    int state = 0;
    EXPECT_EQ(audioQueryState(voices[1], state), audioInvalidVoice);
    EXPECT_EQ(audioPlay(voices[1]), audioInvalidVoice);
    EXPECT_EQ(audioCloseVoice(voices[1]), audioInvalidVoice);
    EXPECT_EQ(audioQueryState(0, state), audioInvalidVoice);
    EXPECT_EQ(audioReserveVoices(33), audioTooManyVoices);
}

// Start-up and shut-down nest; after the last shut-down every call says the library is
// not started.
TEST(AudioDeviceLifetime, StartupNestsAndCallsAfterShutdownAreRefused) {
    setenv("KESTRUNE_AUDIO", "offline", 1);
    ASSERT_EQ(audioStartup(), audioSuccess);
    ASSERT_EQ(audioStartup(), audioSuccess);
    ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
              audioSuccess);
    EXPECT_EQ(audioSetupOutput({audioDefaultDevice, 1, audioOutputRate}), audioFormatNotSupported);
    ASSERT_EQ(audioShutdown(), audioSuccess);
    EXPECT_STREQ(audioOutputName(), "offline");
    ASSERT_EQ(audioShutdown(), audioSuccess);
    EXPECT_EQ(audioShutdown(), audioNotStarted);
    AudioVoice voice = 0;
    EXPECT_EQ(audioOpenVoice(voice), audioNotStarted);
    SampleStruct sample{};
    sample.length = 4;
    EXPECT_EQ(audioAllocateData(&sample), audioNotStarted);
}

// An output name the library does not know is refused with a text that names it.
TEST(AudioDeviceLifetime, UnknownOutputIsRefusedByName) {
    setenv("KESTRUNE_AUDIO", "speakers", 1);
    ASSERT_EQ(audioStartup(), audioSuccess);
    EXPECT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
              audioUnknownOutput);
    char text[254];
    audioResultText(audioUnknownOutput, text, sizeof text);
    EXPECT_NE(std::string(text).find("speakers"), std::string::npos) << text;
    EXPECT_EQ(audioShutdown(), audioSuccess);
    setenv("KESTRUNE_AUDIO", "offline", 1);
}

// The result text is cut to the buffer and always terminated; unknown codes get a text.
TEST(AudioResults, ResultTextFitsTheBuffer) {
    char text[8];
    std::memset(text, 'x', sizeof text);
    ASSERT_EQ(audioResultText(audioNoFreeVoice, text, sizeof text), audioSuccess);
    EXPECT_STREQ(text, "No audi");
    char wide[254];
    ASSERT_EQ(audioResultText(4242, wide, sizeof wide), audioSuccess);
    EXPECT_STREQ(wide, "Unknown audio result 4242");
    EXPECT_EQ(audioResultText(audioNoFreeVoice, text, 0), audioInvalidParameter);
}
