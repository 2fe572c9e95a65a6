#pragma once
// A fresh subsystem on a virtual backend for each test, with small helpers.

#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "tests/platform/rtmidi/RtMidiTestHelpers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class VirtualSubsystemTest : public ::testing::Test {
  protected:
    void SetUp() override { install({{rtmidiVirtualPortName, RtMidiFlags::both}}); }
    void TearDown() override { rtmidiShutdown(); }

    void install(std::vector<RtMidiPort> ports) {
        auto backend = std::make_unique<RtMidiVirtualBackend>(std::move(ports));
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), RtMidiResult::ok);
    }

    std::vector<RtMidiInstanceRecord> instances() const { return listInstances(); }

    RtMidiHandle hardware(std::size_t index = 0) const { return instances().at(index).handle; }

    RtMidiHandle application(const char* name) const { return createApplication(name); }

    // A device that takes output and gives input.
    RtMidiHandle enabledDevice() const {
        const RtMidiHandle device = hardware();
        EXPECT_EQ(rtmidiEnableInstance(device, RtMidiFlags::receive), RtMidiResult::ok);
        EXPECT_EQ(rtmidiEnableInstance(device, RtMidiFlags::send), RtMidiResult::ok);
        return device;
    }

    static std::vector<RtMidiMessage> retrieveAll(RtMidiHandle instance,
                                                  std::uint32_t capacity = 2048) {
        std::vector<RtMidiMessage> buffer(capacity / 16 + 1);
        std::uint32_t bytes = capacity;
        const int result = rtmidiRetrieve(instance, buffer.data(), bytes);
        EXPECT_EQ(result, RtMidiResult::ok);
        buffer.resize(result == RtMidiResult::ok ? bytes / 16 : 0);
        return buffer;
    }

    // Nothing is waiting for `instance`: after a stop request retrieve returns at once
    // without input. When input was there, the pending stop request is used up too.
    static bool queueIsEmpty(RtMidiHandle instance) {
        rtmidiStopRetrieve(instance);
        RtMidiMessage buffer[4];
        std::uint32_t bytes = sizeof buffer;
        const int result = rtmidiRetrieve(instance, buffer, bytes);
        if (result == RtMidiResult::ok) {
            do {
                bytes = sizeof buffer;
            } while (rtmidiRetrieve(instance, buffer, bytes) == RtMidiResult::ok);
        }
        return result == RtMidiResult::interrupted;
    }

    RtMidiVirtualBackend* m_backend = nullptr;
};
