#include "platform/rtmidi/RtMidiBackendChoice.hpp"

#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/rtmidi/RtMidiSubsystem.hpp"

#include <gtest/gtest.h>

#include <string>

// KESTRUNE_MIDI chooses the backend: unset or "virtual" the virtual one, "none" no
// devices (7008), and a name that is unknown or not built yet a clear 7013.
TEST(RtMidiBackendChoice, SettingNamesTheBackend)
{
    const struct {
        const char* setting;
        int result;
        const char* backend;
    } cases[] = {
        {nullptr, RtMidiResult::ok, "virtual"},
        {"", RtMidiResult::ok, "virtual"},
        {"virtual", RtMidiResult::ok, "virtual"},
        {"none", RtMidiResult::noDevices, nullptr},
        {"jack", RtMidiResult::noBackend, nullptr},
        {"alsa", RtMidiResult::noBackend, nullptr},
        {"coreaudio", RtMidiResult::noBackend, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        const RtMidiBackendChoice choice = rtmidiChooseBackend(c.setting);
        EXPECT_EQ(choice.result, c.result);
        EXPECT_FALSE(choice.description.empty());
        if (c.backend != nullptr) {
            ASSERT_TRUE(choice.backend);
            EXPECT_STREQ(choice.backend->name(), c.backend);
        } else {
            EXPECT_FALSE(choice.backend);
        }
    }
    EXPECT_NE(rtmidiChooseBackend("coreaudio").description.find("coreaudio"), std::string::npos);
}

// Without a backend every call fails with the reason, but the set-up still hands out
// the clock so that a reader of the time never follows a null pointer.
TEST(RtMidiBackendChoice, NoBackendFailsEveryCallWithTheReason)
{
    RtMidiSubsystem subsystem(rtmidiChooseBackend("none"));
    EXPECT_EQ(subsystem.availability(), RtMidiResult::noDevices);
    int count = 5;
    EXPECT_EQ(subsystem.classCount(count), RtMidiResult::noDevices);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(subsystem.instanceCount(count), RtMidiResult::noDevices);
    RtMidiHandle handle = 0;
    EXPECT_EQ(subsystem.createInstance(rtmidiApplicationClass, handle, "A", 0), RtMidiResult::noDevices);
    EXPECT_EQ(subsystem.timer(RtMidiTimerRequest::start, 0), RtMidiResult::noDevices);

    const RtMidiClock* clock = nullptr;
    RtMidiSetupBlock block;
    block.clock = &clock;
    EXPECT_EQ(subsystem.setup(&block, 0), RtMidiResult::noDevices);
    EXPECT_EQ(clock, &rtmidiClock());
}
