#include "platform/rtmidi/RtMidiBackendChoice.hpp"

#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/rtmidi/RtMidiSubsystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Probes that answer as arranged and note the order they were asked in.
struct ArrangedMachine {
    bool jack = false;
    bool alsa = false;
    std::string asked;

    RtMidiBackendProbes probes() {
        return {[this] {
                    asked += "jack ";
                    return jack;
                },
                [this] {
                    asked += "alsa ";
                    return alsa;
                }};
    }
};

}  // namespace

// KESTRUNE_MIDI chooses the backend: "jack", "alsa", "virtual", "none" (no devices, 7008),
// and a name that is unknown gives a clear 7013 naming it. A set variable asks the
// machine nothing.
TEST(RtMidiBackendChoice, SettingNamesTheBackend) {
    const struct {
        const char* setting;
        int result;
        const char* backend;
    } cases[] = {
        {"virtual", RtMidiResult::ok, "virtual"},
        {"jack", RtMidiResult::ok, "jack"},
        {"alsa", RtMidiResult::ok, "alsa"},
        {"none", RtMidiResult::noDevices, nullptr},
        {"coreaudio", RtMidiResult::noBackend, nullptr},
        {"JACK", RtMidiResult::noBackend, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        ArrangedMachine machine{true, true, {}};
        const RtMidiBackendChoice choice = rtmidiChooseBackend(c.setting, machine.probes());
        EXPECT_EQ(choice.result, c.result);
        EXPECT_FALSE(choice.description.empty());
        EXPECT_EQ(machine.asked, "");
        if (c.backend != nullptr) {
            ASSERT_TRUE(choice.backend);
            EXPECT_STREQ(choice.backend->name(), c.backend);
        } else {
            EXPECT_FALSE(choice.backend);
        }
    }
    EXPECT_NE(rtmidiChooseBackend("coreaudio").description.find("coreaudio"), std::string::npos);
}

// Without the variable: JACK when a server answers, else ALSA when its sequencer opens,
// else the virtual backend; a probe that decided leaves the later ones unasked.
TEST(RtMidiBackendChoice, UnsetPrefersJackThenAlsaThenVirtual) {
    const struct {
        bool jack;
        bool alsa;
        const char* backend;
        const char* asked;
    } cases[] = {
        {true, true, "jack", "jack "},
        {true, false, "jack", "jack "},
        {false, true, "alsa", "jack alsa "},
        {false, false, "virtual", "jack alsa "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backend);
        for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
            ArrangedMachine machine{c.jack, c.alsa, {}};
            const RtMidiBackendChoice choice = rtmidiChooseBackend(unset, machine.probes());
            EXPECT_EQ(choice.result, RtMidiResult::ok);
            ASSERT_TRUE(choice.backend);
            EXPECT_STREQ(choice.backend->name(), c.backend);
            EXPECT_EQ(machine.asked, c.asked);
            EXPECT_NE(choice.description.find("not set"), std::string::npos);
        }
    }
}

// Without a backend every call fails with the reason, but the set-up still hands out
// the clock so that a reader of the time never follows a null pointer.
TEST(RtMidiBackendChoice, NoBackendFailsEveryCallWithTheReason) {
    RtMidiSubsystem subsystem(rtmidiChooseBackend("none"));
    EXPECT_EQ(subsystem.availability(), RtMidiResult::noDevices);
    int count = 5;
    EXPECT_EQ(subsystem.classCount(count), RtMidiResult::noDevices);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(subsystem.instanceCount(count), RtMidiResult::noDevices);
    RtMidiHandle handle = 0;
    EXPECT_EQ(subsystem.createInstance(rtmidiApplicationClass, handle, "A", 0),
              RtMidiResult::noDevices);
    EXPECT_EQ(subsystem.timer(RtMidiTimerRequest::start, 0), RtMidiResult::noDevices);

    const RtMidiClock* clock = nullptr;
    RtMidiSetupBlock block;
    block.clock = &clock;
    EXPECT_EQ(subsystem.setup(&block, 0), RtMidiResult::noDevices);
    EXPECT_EQ(clock, &rtmidiClock());
}
