#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"

#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

int halfPastTwelve() {
    return 12 * 3600 + 34 * 60 + 56;
}  // 12:34:56 = 45296

std::vector<RtMidiPort> mpuPorts(int count) {
    std::vector<RtMidiPort> ports;
    for (int i = 1; i <= count; ++i)
        ports.push_back({"MPU401 #" + std::to_string(i), RtMidiFlags::both});
    return ports;
}

std::vector<std::string> instanceNamesNow() {
    int count = 0;
    rtmidiInstanceCount(count);
    std::vector<RtMidiInstanceRecord> records(count);
    rtmidiInstanceList(count, records.data());
    std::vector<std::string> names;
    for (const RtMidiInstanceRecord& record : records)
        names.emplace_back(record.name, strnlen(record.name, sizeof record.name));
    return names;
}

bool hasName(const std::string& name) {
    for (const std::string& each : instanceNamesNow()) {
        if (each == name) return true;
    }
    return false;
}

MidiMessageStruct noteOn(RtMidiHandle source, std::uint8_t key, std::int32_t time = 0) {
    MidiMessageStruct m;
    m.instance = source;
    m.time = time;
    m.status = 0x90;
    m.data1 = key;
    m.data2 = 90;
    return m;
}

class IRealTimeMidiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        IRealTimeMidi::setTimeOfDaySource(&halfPastTwelve);
        install({{rtmidiVirtualPortName, RtMidiFlags::both}});
    }
    void TearDown() override {
        m_midi.reset();
        rtmidiShutdown();
        IRealTimeMidi::setTimeOfDaySource(nullptr);
    }

    void install(std::vector<RtMidiPort> ports) {
        m_midi.reset();
        auto backend = std::make_unique<RtMidiVirtualBackend>(std::move(ports));
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), 0);
    }

    // The main window's bring-up; the first non-zero result, or 0.
    int bringUp(const char* input = "", const char* output = "") {
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        for (int result : {m_midi->enableHardware(), m_midi->createApplicationInstances(),
                           m_midi->startTimer(), m_midi->linkInstances()}) {
            if (result != 0) return result;
        }
        m_midi->selectInput(IString(input));
        m_midi->selectOutput(IString(output));
        return 0;
    }

    RtMidiVirtualBackend* m_backend = nullptr;
    std::unique_ptr<IRealTimeMidi> m_midi;
};

}  // namespace

// Bring-up in the main window's order succeeds on the virtual device: one hardware slot,
// one application instance, input and output selected, the clock running.
TEST_F(IRealTimeMidiTest, BringUpInOrderSucceeds) {
    ASSERT_EQ(bringUp(), 0);
    EXPECT_EQ(m_midi->hardwareInstanceCount(), 1);
    EXPECT_EQ(m_midi->applicationInstanceCount(), 1);
    EXPECT_NE(m_midi->stopInstance(), 0u);
    EXPECT_EQ(m_midi->inputInstance(), m_midi->applicationInstanceAt(0));
    EXPECT_EQ(m_midi->outputInstance(), m_midi->applicationInstanceAt(0));
    EXPECT_EQ(m_backend->enabledFlags(0), RtMidiFlags::both);
    const std::uint32_t before = m_midi->currentTime();
    std::this_thread::sleep_for(20ms);
    EXPECT_GT(m_midi->currentTime(), before);
    EXPECT_EQ(m_midi->lastResult(), 0);
}

// Started at 12:34:56 the number is 45296 in both names, blank-padded to 18 characters
// for the stop instance and 11 for the application instance (32 characters each).
TEST_F(IRealTimeMidiTest, InstanceNamesCarryTheTimeOfDay) {
    ASSERT_EQ(bringUp(), 0);
    EXPECT_TRUE(hasName("Stop Instance 45296             "));
    EXPECT_TRUE(hasName("Application Instance 45296      "));
}

// A second copy started in the same second finds its names taken and uses the next
// numbers instead of failing with a duplicate name.
TEST_F(IRealTimeMidiTest, SameSecondCopyTriesTheNextNumber) {
    RtMidiHandle other = 0;
    ASSERT_EQ(
        rtmidiCreateInstance(rtmidiApplicationClass, other, "Stop Instance 45296             "), 0);
    ASSERT_EQ(
        rtmidiCreateInstance(rtmidiApplicationClass, other, "Application Instance 45296      "), 0);
    ASSERT_EQ(
        rtmidiCreateInstance(rtmidiApplicationClass, other, "Application Instance 45297      "), 0);
    ASSERT_EQ(bringUp(), 0);
    EXPECT_TRUE(hasName("Stop Instance 45297             "));
    EXPECT_TRUE(hasName("Application Instance 45298      "));

    RtMidiHandle own = 0;
    EXPECT_EQ(m_midi->createApplicationInstance(own), 0);
    EXPECT_NE(own, 0u);
    EXPECT_TRUE(hasName("Application Instance 45299      "));
}

// Application instances are numbered s, s + 1, ... in slot order, one per device.
TEST_F(IRealTimeMidiTest, ApplicationInstancesNumberUpwards) {
    install(mpuPorts(3));
    ASSERT_EQ(bringUp(), 0);
    EXPECT_EQ(m_midi->applicationInstanceCount(), 3);
    for (const char* name : {"Application Instance 45296      ", "Application Instance 45297      ",
                             "Application Instance 45298      "})
        EXPECT_TRUE(hasName(name)) << name;
}

// Without "MPU" instances nothing is enabled and enableHardware gives -1; instances are
// told by their first three letters, whatever their case.
TEST_F(IRealTimeMidiTest, OnlyMpuInstancesAreEnabled) {
    install({{"Synth Port", RtMidiFlags::both}});
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    EXPECT_EQ(m_midi->enableHardware(), -1);
    EXPECT_EQ(m_backend->enabledFlags(0), 0u);

    install({{"Synth Port", RtMidiFlags::both}, {"mpu Lower", RtMidiFlags::both}});
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    EXPECT_EQ(m_midi->enableHardware(), 0);
    EXPECT_EQ(m_backend->enabledFlags(0), 0u);
    EXPECT_EQ(m_backend->enabledFlags(1), RtMidiFlags::both);
    EXPECT_EQ(m_midi->hardwareInstanceAt(0), m_midi->instanceAt(1));
}

// Only the directions a device has are enabled; a device that refuses one stops the
// bring-up with the subsystem's code (7018: it can only receive).
TEST_F(IRealTimeMidiTest, EnableFollowsCapabilitiesAndPassesFailuresUp) {
    install({{"MPU Out Only", RtMidiFlags::receive}});
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    EXPECT_EQ(m_midi->enableHardware(), 0);
    EXPECT_EQ(m_backend->enabledFlags(0), RtMidiFlags::receive);

    install(mpuPorts(2));
    m_backend->arrangeResult(RtMidiOperation::enable, RtMidiResult::canOnlyReceive);
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    EXPECT_EQ(m_midi->enableHardware(), RtMidiResult::canOnlyReceive);
    EXPECT_EQ(m_midi->lastResult(), RtMidiResult::canOnlyReceive);
    EXPECT_EQ(m_midi->hardwareInstanceCount(), 0);
}

// A ninth and later "MPU" instance is left alone: the first eight take the eight slots.
TEST_F(IRealTimeMidiTest, MoreThanEightDevicesUseTheFirstEight) {
    install(mpuPorts(10));
    ASSERT_EQ(bringUp(), 0);
    EXPECT_EQ(m_midi->hardwareInstanceCount(), 8);
    EXPECT_EQ(m_midi->applicationInstanceCount(), 8);
    for (std::size_t port = 0; port < 10; ++port)
        EXPECT_EQ(m_backend->enabledFlags(port), port < 8 ? RtMidiFlags::both : 0u) << port;
    EXPECT_EQ(m_midi->hardwareInstanceAt(7), m_midi->instanceAt(7));
}

// Without an "Application" class no instance is created and the result is -1.
TEST_F(IRealTimeMidiTest, NoApplicationClassCreatesNothing) {
    m_backend->arrangeResult(RtMidiOperation::classCount, RtMidiResult::subsystemFailure);
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    ASSERT_EQ(m_midi->enableHardware(), 0);
    const std::size_t before = instanceNamesNow().size();
    EXPECT_EQ(m_midi->createApplicationInstances(), -1);
    EXPECT_EQ(instanceNamesNow().size(), before);
    EXPECT_EQ(m_midi->stopInstance(), 0u);
}

// A failed creation stops the bring-up with its code, even when a later one could succeed.
TEST_F(IRealTimeMidiTest, FailedCreationIsNotHiddenByALaterSuccess) {
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    ASSERT_EQ(m_midi->enableHardware(), 0);
    m_backend->arrangeResult(RtMidiOperation::createInstance, RtMidiResult::resourceNotAvailable);
    EXPECT_EQ(m_midi->createApplicationInstances(), RtMidiResult::resourceNotAvailable);
    EXPECT_EQ(m_midi->stopInstance(), 0u);
}

// With KESTRUNE_MIDI=none the set-up fails, and the bring-up's first step reports that
// code (no devices, 7008) so the error window can say why.
TEST_F(IRealTimeMidiTest, NoBackendReportsItsCode) {
    const char* saved = std::getenv("KESTRUNE_MIDI");
    const std::string previous = saved ? saved : "";
    setenv("KESTRUNE_MIDI", "none", 1);
    rtmidiShutdown();
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    EXPECT_EQ(m_midi->lastResult(), RtMidiResult::noDevices);
    EXPECT_EQ(m_midi->enableHardware(), RtMidiResult::noDevices);
    EXPECT_EQ(m_midi->currentTime(), 0u);
    m_midi.reset();
    if (saved)
        setenv("KESTRUNE_MIDI", previous.c_str(), 1);
    else
        unsetenv("KESTRUNE_MIDI");
}

// selectInput and selectOutput match a whole instance name: "MPU401 #1" is not in
// "MPU401 #10"; a name followed by " - " and a port's own name matches too.
TEST_F(IRealTimeMidiTest, SelectMatchesWholeNames) {
    install({{"MPU401 #1", RtMidiFlags::both}, {"MPU401 #10", RtMidiFlags::both}});
    ASSERT_EQ(bringUp(), 0);
    const struct {
        const char* text;
        int slot;
    } cases[] = {
        {"MPU401 #10", 1},        {"MPU401 #1", 0},      {"MPU401 #10 - Drum Machine", 1},
        {"MPU401 #1 - Piano", 0}, {"  MPU401 #10  ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(m_midi->selectOutput(IString(c.text)), 0);
        EXPECT_EQ(m_midi->outputInstance(), m_midi->applicationInstanceAt(c.slot));
        EXPECT_EQ(m_midi->selectInput(IString(c.text)), 0);
        EXPECT_EQ(m_midi->inputInstance(), m_midi->applicationInstanceAt(c.slot));
    }
}

// A name that matches nothing keeps an earlier selection (-1), or takes application
// slot 0 when nothing was selected yet.
TEST_F(IRealTimeMidiTest, UnmatchedNameKeepsOrDefaultsTheSelection) {
    install(mpuPorts(2));
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    ASSERT_EQ(m_midi->enableHardware(), 0);
    ASSERT_EQ(m_midi->createApplicationInstances(), 0);
    EXPECT_EQ(m_midi->selectOutput(IString("N/A")), 0);
    EXPECT_EQ(m_midi->outputInstance(), m_midi->applicationInstanceAt(0));
    ASSERT_EQ(m_midi->selectOutput(IString("MPU401 #2")), 0);
    EXPECT_EQ(m_midi->selectOutput(IString("Nothing here")), -1);
    EXPECT_EQ(m_midi->outputInstance(), m_midi->applicationInstanceAt(1));
}

// Ports come from files, so applicationInstanceAt checks its index; hardwareInstanceFor
// knows only the wrapper's own application instances (an empty slot's 0 is none).
TEST_F(IRealTimeMidiTest, PortLookupsCheckTheirArguments) {
    install(mpuPorts(2));
    ASSERT_EQ(bringUp(), 0);
    for (int port : {-1, 2, 7, 8, 1000}) EXPECT_EQ(m_midi->applicationInstanceAt(port), 0u) << port;
    EXPECT_NE(m_midi->applicationInstanceAt(1), 0u);
    EXPECT_EQ(m_midi->hardwareInstanceFor(m_midi->applicationInstanceAt(1)),
              static_cast<long>(m_midi->hardwareInstanceAt(1)));
    EXPECT_EQ(m_midi->hardwareInstanceFor(0), -1);
    EXPECT_EQ(m_midi->hardwareInstanceFor(m_midi->stopInstance()), -1);
}

// instanceNames writes 32-character blank-padded names while 32 x (k + 1) is below the
// size: a 100-byte buffer takes three; an empty instance list gives -1.
TEST_F(IRealTimeMidiTest, InstanceNamesFillTheBuffer) {
    install(mpuPorts(4));
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    char buffer[100];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(m_midi->instanceNames(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 32), "MPU401 #1" + std::string(23, ' '));
    EXPECT_EQ(std::string(buffer + 64, 32), "MPU401 #3" + std::string(23, ' '));
    for (int i = 96; i < 100; ++i) EXPECT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(m_midi->instanceNames(buffer, 96), 2);

    install({});
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(m_midi->instanceNames(buffer, sizeof buffer), -1);
    EXPECT_EQ(buffer[0], 'z');
}

// A message sent from the output instance reaches the linked device.
TEST_F(IRealTimeMidiTest, SendFromOutputReachesTheDevice) {
    ASSERT_EQ(bringUp(), 0);
    const MidiMessageStruct message = noteOn(m_midi->outputInstance(), 60);
    ASSERT_EQ(rtmidiSend(&message, 1), 0);
    const std::vector<RtMidiLogEntry> log = m_backend->log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0x90, 60, 90}));
}

// Looped back, the device's echo of a send wakes a retrieve blocked on the input instance.
TEST_F(IRealTimeMidiTest, LoopedBackSendWakesBlockedRetrieve) {
    ASSERT_EQ(bringUp(), 0);
    const RtMidiHandle device = m_midi->hardwareInstanceAt(0);
    m_midi->link(device, device);
    ASSERT_EQ(m_midi->lastResult(), 0);

    auto received = std::async(std::launch::async, [input = m_midi->inputInstance()] {
        MidiMessageStruct buffer[128];
        std::uint32_t bytes = sizeof buffer;
        const int result = rtmidiRetrieve(input, buffer, bytes);
        return std::make_pair(result, result == 0 && bytes >= 16 ? buffer[0] : MidiMessageStruct{});
    });
    std::this_thread::sleep_for(10ms);
    const MidiMessageStruct message = noteOn(m_midi->outputInstance(), 67);
    ASSERT_EQ(rtmidiSend(&message, 1), 0);
    ASSERT_EQ(received.wait_for(5s), std::future_status::ready);
    const auto [result, got] = received.get();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(got.instance, device);
    EXPECT_EQ(got.data1, 67);
}

// The engine's shut-down road: the stop instance, linked to the input instance, wakes
// the blocked retrieve with an empty message that no device hears.
TEST_F(IRealTimeMidiTest, StopInstanceWakesTheInputThread) {
    ASSERT_EQ(bringUp(), 0);
    auto received = std::async(std::launch::async, [input = m_midi->inputInstance()] {
        MidiMessageStruct buffer[128];
        std::uint32_t bytes = sizeof buffer;
        return rtmidiRetrieve(input, buffer, bytes);
    });
    std::this_thread::sleep_for(10ms);
    m_midi->link(m_midi->stopInstance(), m_midi->inputInstance());
    MidiMessageStruct wake;
    wake.instance = m_midi->stopInstance();
    ASSERT_EQ(rtmidiSend(&wake, 1), 0);
    ASSERT_EQ(received.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(received.get(), 0);
    m_midi->unlink(m_midi->stopInstance(), m_midi->inputInstance());
    EXPECT_EQ(m_midi->lastResult(), 0);
    EXPECT_EQ(m_backend->logSize(), 0u);
}

// A message stamped with a later clock time reaches the device at that time, within a
// generous tolerance.
TEST_F(IRealTimeMidiTest, ScheduledSendArrivesAtItsTime) {
    ASSERT_EQ(bringUp(), 0);
    const auto due = static_cast<std::int32_t>(m_midi->currentTime() + 80);
    const MidiMessageStruct message = noteOn(m_midi->outputInstance(), 72, due);
    ASSERT_EQ(rtmidiSend(&message, 1), 0);
    ASSERT_TRUE(m_backend->waitForLog(1, 5s));
    const RtMidiLogEntry entry = m_backend->log().at(0);
    EXPECT_GE(static_cast<std::int32_t>(entry.clockMs), due);
    EXPECT_LE(static_cast<std::int32_t>(entry.clockMs), due + 250);
}

// Shut-down undoes the bring-up: links removed, instances disabled, timer stopped, and
// the destructor deletes the wrapper's own instances.
TEST_F(IRealTimeMidiTest, ShutDownUndoesTheBringUp) {
    const std::size_t devices = instanceNamesNow().size();
    ASSERT_EQ(bringUp(), 0);
    EXPECT_EQ(instanceNamesNow().size(), devices + 2);
    EXPECT_EQ(m_midi->unlinkInstances(), 0);
    EXPECT_EQ(m_midi->disableInstances(), 0);
    EXPECT_EQ(m_midi->stopTimer(), 0);
    EXPECT_EQ(m_backend->enabledFlags(0), 0u);
    const MidiMessageStruct message = noteOn(m_midi->outputInstance(), 60);
    EXPECT_EQ(rtmidiSend(&message, 1), RtMidiResult::notEnabled);
    m_midi.reset();
    EXPECT_EQ(instanceNamesNow().size(), devices);
}

// The version is shown as its five bit fields joined by "."; two 7-bit bytes make a
// 14-bit value, most significant first.
TEST_F(IRealTimeMidiTest, VersionTextAndFourteenBitValue) {
    m_midi = std::make_unique<IRealTimeMidi>(0, 0);
    IString text;
    ASSERT_EQ(m_midi->versionText(text), 0);
    EXPECT_EQ(text.str(), "1.2.0.0.0");
    EXPECT_EQ(IRealTimeMidi::fourteenBitValue(0x40, 0x00), 8192);
    EXPECT_EQ(IRealTimeMidi::fourteenBitValue(0x7F, 0x7F), 16383);
    EXPECT_EQ(IRealTimeMidi::fourteenBitValue(0xFF, 0x81), 16257);
}

// Given a fixed pair, slot 0 holds it and no lists are read.
TEST_F(IRealTimeMidiTest, FixedPairTakesSlotZero) {
    IRealTimeMidi midi(0x501, 0x502);
    EXPECT_EQ(midi.applicationInstanceAt(0), 0x501u);
    EXPECT_EQ(midi.hardwareInstanceFor(0x501), 0x502);
    EXPECT_EQ(midi.instanceCount(), 0);
    EXPECT_EQ(midi.classCount(), 0);
}
