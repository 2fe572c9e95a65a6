#pragma once
// The tool windows' tests: the virtual MIDI device brought up as the main window does,
// what it received, and the event loop.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IMessageBox.hpp"

class ToolWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installBackend();
        if (HasFatalFailure()) return;
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        for (int result : {m_midi->enableHardware(), m_midi->createApplicationInstances(),
                           m_midi->startTimer(), m_midi->linkInstances()})
            ASSERT_EQ(result, 0);
        m_midi->selectInput(IString(""));
        m_midi->selectOutput(IString(""));
    }
    void TearDown() override {
        m_midi.reset();
        rtmidiShutdown();
        IMessageBox::clearTestAnswerer();
    }

    // The virtual device; a test through another backend installs that instead.
    virtual void installBackend() {
        auto backend = std::make_unique<RtMidiVirtualBackend>();
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), 0);
    }

    static void settle() { IApplication::current().processEvents(); }

    // Every message the device received, bytes only, in order.
    std::vector<std::vector<std::uint8_t>> received() const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const RtMidiLogEntry& entry : m_backend->log()) out.push_back(entry.bytes);
        return out;
    }

    RtMidiVirtualBackend* m_backend = nullptr;
    std::unique_ptr<IRealTimeMidi> m_midi;
};
