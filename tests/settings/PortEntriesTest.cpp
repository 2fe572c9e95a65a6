#include <gtest/gtest.h>

#include <memory>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "settings/PortEntries.hpp"
#include "settings/SettingsTexts.hpp"
#include "tests/platform/profile/ProfileTestDirectory.hpp"

using namespace settings;

namespace {

class PortEntries : public ProfileTestDirectory {};

IString slot(const char* name) {
    return IString(name).leftJustify(32);
}

}  // namespace

// A "Ports" key is the whole 32-character name; its value follows the stripped name.
TEST_F(PortEntries, AliasFollowsTheStrippedName) {
    IProfile profile("SEQUENCE.INI");
    profile.addOrReplaceElementWithKey(slot("MPU b"), "Synth", "Ports");
    profile.addOrReplaceElementWithKey("MPU a", "not the padded key", "Ports");
    auto entries = portEntries({slot("MPU a"), slot("MPU b")}, profile);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "MPU a");
    EXPECT_EQ(entries[1].text, "MPU b - Synth");
    EXPECT_EQ(entries[1].instance, "MPU b");
}

// The stored port picks the entry of its own name before any entry containing it; a port
// no longer there, or no name at all, selects nothing.
TEST_F(PortEntries, ExactNameBeforeContainedName) {
    std::vector<PortEntryStruct> entries = {
        {"MPU ab", "MPU ab"}, {"MPU a", "MPU a"}, {"MPU c", "MPU c - MPU a"}};
    struct Case {
        const char* stored;
        long expected;
    } cases[] = {{"MPU a", 1},     {"MPU a                    ", 1},
                 {"MPU c", 2},     {"ab", 0},
                 {"MPU gone", -1}, {"", -1},
                 {"Synth", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(findStoredPort(entries, c.stored), c.expected) << c.stored;
}

// "Hardware Instance" stands in for a missing port key; neither gives no name.
TEST_F(PortEntries, HardwareInstanceStandsInForAMissingKey) {
    IProfile profile("SEQUENCE.INI");
    EXPECT_EQ(storedPort(profile, "Input Port"), "");
    profile.addOrReplaceElementWithKey("Hardware Instance", "MPU x", "Connections");
    EXPECT_EQ(storedPort(profile, "Input Port"), "MPU x");
    profile.addOrReplaceElementWithKey("Input Port", "MPU y", "Connections");
    EXPECT_EQ(storedPort(profile, "Input Port"), "MPU y");
}

// The wrapper writes a slot only while 32 x (i + 1) is below the buffer's size: twelve
// instances give ten names in 350 bytes, nine in 320; no instance gives none.
TEST_F(PortEntries, TwelveInstancesGiveTen) {
    std::vector<RtMidiPort> ports;
    for (int i = 1; i <= 12; ++i) ports.push_back({"MPU port " + std::to_string(i), 3});
    ASSERT_EQ(rtmidiInstallBackend(std::make_unique<RtMidiVirtualBackend>(ports)), 0);
    auto wrapper = std::make_unique<IRealTimeMidi>(0, 0);
    auto slots = instanceSlots(wrapper.get(), kInstanceBufferSize);
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(slots[0], slot("MPU port 1"));
    EXPECT_EQ(slots[9], slot("MPU port 10"));
    EXPECT_EQ(instanceSlots(wrapper.get(), 320).size(), 9u);
    EXPECT_TRUE(instanceSlots(nullptr, kInstanceBufferSize).empty());
    wrapper.reset();
    rtmidiShutdown();
    ASSERT_EQ(
        rtmidiInstallBackend(std::make_unique<RtMidiVirtualBackend>(std::vector<RtMidiPort>{})), 0);
    wrapper = std::make_unique<IRealTimeMidi>(0, 0);
    EXPECT_TRUE(instanceSlots(wrapper.get(), kInstanceBufferSize).empty());
    wrapper.reset();
    rtmidiShutdown();
}
