#include "platform/audiodev/AlsaOutput.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include "platform/audiodev/AudioDevice.hpp"

// The ALSA PCM output opens the "null" device at 44100 Hz and takes 16-bit stereo frames.
TEST(AlsaOutput, WritesFramesToTheNullDevice) {
    AlsaOutput output("null");
    if (output.open(audioOutputRate) != audioSuccess)
        GTEST_SKIP() << "the ALSA \"null\" PCM cannot be opened here";
    std::int16_t frames[2 * 512] = {};
    for (int block = 0; block < 8; ++block) EXPECT_EQ(output.write(frames, 512), audioSuccess);
    output.close();
}

// A PCM that does not exist is refused; ALSA's message goes into the result text, not to
// stderr.
TEST(AlsaOutput, MissingDeviceMessageGoesToTheResultText) {
    std::fflush(stderr);
    std::FILE* captured = std::tmpfile();
    int saved = dup(fileno(stderr));
    dup2(fileno(captured), fileno(stderr));
    AlsaOutput output("kestrune_no_such_pcm");
    int result = output.open(audioOutputRate);
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    EXPECT_EQ(result, audioOutputFailed);
    EXPECT_EQ(std::ftell(captured), 0) << "ALSA wrote to stderr";
    std::fclose(captured);
    char text[254];
    audioResultText(audioOutputFailed, text, sizeof text);
    EXPECT_NE(std::string(text).find("kestrune_no_such_pcm"), std::string::npos) << text;
    EXPECT_NE(std::string(text).find("ALSA: "), std::string::npos)
        << "ALSA's own message is missing: " << text;
}

// The whole library plays through ALSA when KESTRUNE_AUDIO says so: its mixer thread feeds
// the "null" PCM and a short sample ends on its own.
TEST(AlsaOutput, LibraryPlaysThroughTheNullPcm) {
    {
        AlsaOutput probe("null");
        if (probe.open(audioOutputRate) != audioSuccess)
            GTEST_SKIP() << "the ALSA \"null\" PCM cannot be opened here";
    }
    setenv("KESTRUNE_AUDIO", "alsa", 1);
    setenv("KESTRUNE_AUDIO_PCM", "null", 1);
    ASSERT_EQ(audioStartup(), audioSuccess);
    ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
              audioSuccess);
    EXPECT_STREQ(audioOutputName(), "alsa");
    ASSERT_EQ(audioReserveVoices(1), audioSuccess);
    SampleStruct sample{};
    sample.length = 2205;  // 50 ms at 44100 Hz
    sample.loopEnd = sample.length;
    sample.rate = 44100;
    ASSERT_EQ(audioAllocateData(&sample), audioSuccess);
    ASSERT_EQ(audioCommitData(&sample, 0, sample.length), audioSuccess);
    AudioVoice voice = 0;
    ASSERT_EQ(audioOpenVoice(voice), audioSuccess);
    ASSERT_EQ(audioAttach(voice, &sample), audioSuccess);
    ASSERT_EQ(audioPlay(voice), audioSuccess);
    int state = 1;
    for (int wait = 0; wait < 500 && state == 1; ++wait) {
        usleep(10000);
        audioQueryState(voice, state);
    }
    EXPECT_EQ(state, 0);
    audioCloseVoice(voice);
    audioReleaseData(&sample);
    EXPECT_EQ(audioShutdown(), audioSuccess);
    unsetenv("KESTRUNE_AUDIO_PCM");
    setenv("KESTRUNE_AUDIO", "offline", 1);
}
