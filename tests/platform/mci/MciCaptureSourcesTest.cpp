#include "platform/mci/MciCaptureSources.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <optional>

#include "platform/mci/IMciTestSource.hpp"
#include "tests/platform/mci/MciTakeFixture.hpp"

namespace {

// Sets the two variables for one test and puts the old values back afterwards.
class Environment {
  public:
    Environment(const char* input, const char* output) {
        save("KESTRUNE_AUDIO_IN", m_input);
        save("KESTRUNE_AUDIO", m_output);
        put("KESTRUNE_AUDIO_IN", input);
        put("KESTRUNE_AUDIO", output);
    }
    ~Environment() {
        put("KESTRUNE_AUDIO_IN", m_input ? m_input->c_str() : nullptr);
        put("KESTRUNE_AUDIO", m_output ? m_output->c_str() : nullptr);
    }

  private:
    static void save(const char* name, std::optional<std::string>& into) {
        if (const char* value = std::getenv(name)) into = value;
    }
    static void put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> m_input, m_output;
};

// No JACK server answers under this name.
void useAbsentJackServer() {
    std::string name = "kestrune-absent-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
}

}  // namespace

// KESTRUNE_AUDIO_IN chooses the source; without it the output's choice does, offline and
// null meaning the test source; with neither, ALSA when no JACK server answers.
TEST(MciCaptureSources, EnvironmentChoosesTheSource) {
    useAbsentJackServer();
    struct {
        const char* input;
        const char* output;
        const char* chosen;
    } cases[] = {
        {"test", "alsa", "test"},
        {"alsa", "offline", "alsa"},
        {"alsa:hw:1,0", nullptr, "alsa:hw:1,0"},
        {nullptr, "offline", "test"},
        {nullptr, "null", "test"},
        {nullptr, "alsa", "alsa"},
        {nullptr, "jack", "jack"},
        {nullptr, nullptr, "alsa"},
    };
    for (const auto& c : cases) {
        Environment environment(c.input, c.output);
        EXPECT_EQ(mciChosenCaptureSource(), c.chosen)
            << (c.input ? c.input : "-") << " / " << (c.output ? c.output : "-");
    }
}

// Test and ALSA sources are built in; an unknown name, or JACK named with no server
// answering, is unavailable and says which.
TEST(MciCaptureSources, BuiltInAndUnknownSources) {
    useAbsentJackServer();
    Environment environment(nullptr, "offline");
    std::unique_ptr<IMciCaptureSource> source;
    ASSERT_EQ(mciMakeCaptureSource("test", source), mciSuccess);
    EXPECT_STREQ(source->name(), "test");
    EXPECT_FALSE(source->isRealTime());
    ASSERT_EQ(mciMakeCaptureSource("test:paced", source), mciSuccess);
    EXPECT_TRUE(source->isRealTime());
    ASSERT_EQ(mciMakeCaptureSource("alsa", source), mciSuccess);
    EXPECT_STREQ(source->name(), "alsa");
    ASSERT_EQ(mciMakeCaptureSource("alsa:null", source), mciSuccess);
    EXPECT_STREQ(source->name(), "alsa");
    for (const char* name : {"alsa:", "pulse", "jack"}) {
        EXPECT_EQ(mciMakeCaptureSource(name, source), mciSourceUnavailable) << name;
        EXPECT_EQ(source, nullptr);
        EXPECT_NE(mciErrorText(mciSourceUnavailable).find(name), std::string::npos);
    }
}

// mciOpen under KESTRUNE_AUDIO_IN=test records the signal set with mciSetTestSignal.
TEST(MciCaptureSources, OpenRecordsTheChosenTestSignal) {
    Environment environment("test", nullptr);
    MciTestSignalStruct signal;
    signal.kind = MciTestSignalStruct::samples;
    signal.sampleData = {1, 2, 3, 4, 5, 6, 7, 8};
    signal.frameLimit = 4;
    mciSetTestSignal(signal);
    MciOpenStruct open;
    ASSERT_EQ(mciOpen(open), mciSuccess);
    MciMixSetupStruct setup;
    setup.bitsPerSample = 16;
    setup.formatTag = mciFormatTagPcm;
    setup.samplesPerSec = 22050;
    setup.channels = 1;
    setup.formatMode = mciFormatModeRecord;
    setup.deviceType = mciDeviceTypeWaveAudio;
    setup.bufferSize = 8;
    ASSERT_EQ(mciMixInit(open.deviceId, setup), mciSuccess);
    MciMixBufferStruct buffer;
    MciBufferRequestStruct request{1, 8, &buffer};
    ASSERT_EQ(mciAllocateBuffers(open.deviceId, request), mciSuccess);
    ASSERT_EQ(mciMixRead(setup.mixHandle, &buffer, 1), mciSuccess);
    MciMixEventStruct event;
    ASSERT_EQ(mciMixGetEvent(open.deviceId, event, 60000), mciSuccess);
    ASSERT_EQ(event.buffer, &buffer);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.data, buffer.data + buffer.filledLength),
              signal.sampleData);
    EXPECT_EQ(mciClose(open.deviceId), mciSuccess);
    mciSetTestSignal(MciTestSignalStruct{});
}

// A registered source (as JACK will be) is made by its name; one that cannot make a
// source is unavailable when the environment named it.
TEST(MciCaptureSources, RegisteredSourcePlugsIn) {
    mciRegisterCaptureSource(
        "jack-test", [] { return std::make_unique<IMciTestSource>(MciTestSignalStruct{}); });
    mciRegisterCaptureSource("absent", [] { return std::unique_ptr<IMciCaptureSource>(); });
    std::unique_ptr<IMciCaptureSource> source;
    ASSERT_EQ(mciMakeCaptureSource("jack-test", source), mciSuccess);
    EXPECT_STREQ(source->name(), "test");
    EXPECT_EQ(mciMakeCaptureSource("absent", source), mciSourceUnavailable);
}
