/*
 * Gives each test its own MIDI wrapper, so that notes can be injected without hardware. SetUp
 * installs the backend before it builds the wrapper, and TearDown takes them down in reverse.
 * Tests send bytes through play or noteOn and then poll with waitUntil, because another thread
 * receives them.
 */
#pragma once
// The wrapper brought up as the main window does, on a virtual backend with two devices,
// and helpers that play into a device and wait for the receive thread.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "sequence/SequenceGlobals.hpp"

inline constexpr const char* kSecondDeviceName = "MPU Second";

class StepRecordMidiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetSequenceGlobals();
        auto backend = std::make_unique<RtMidiVirtualBackend>(std::vector<RtMidiPort>{
            {rtmidiVirtualPortName, RtMidiFlags::both}, {kSecondDeviceName, RtMidiFlags::both}});
        // Taken before the move below empties the unique_ptr; this pointer does not own the
        // backend.
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), RtMidiResult::ok);
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        // The braced list makes the four calls from left to right, and all have run before the
        // first result is checked.
        for (int result : {m_midi->enableHardware(), m_midi->createApplicationInstances(),
                           m_midi->startTimer(), m_midi->linkInstances()})
            ASSERT_EQ(result, 0);
        m_midi->selectInput(IString(rtmidiVirtualPortName));
        m_midi->selectOutput(IString(rtmidiVirtualPortName));
    }
    void TearDown() override {
        m_midi.reset();
        rtmidiShutdown();
        resetSequenceGlobals();
    }

    void play(std::size_t device, std::vector<std::uint8_t> bytes) {
        m_backend->injectInput(device, std::move(bytes));
    }
    void noteOn(int key, int channel = 0, std::size_t device = 0) {
        // The channel counts from 0 and fills the low bits of the status byte: channel 1 gives
        // 0x91.
        play(device,
             {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(key), 100});
    }

    static int instanceCount() {
        int count = 0;
        rtmidiInstanceCount(count);
        return count;
    }

    // Polls until done() or the bound is up (a bound against hangs, not a timing).
    static bool waitUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        // The condition is tested before the clock, so one already met returns true even with a
        // bound of zero.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    RtMidiVirtualBackend* m_backend = nullptr;
    std::unique_ptr<IRealTimeMidi> m_midi;
};
