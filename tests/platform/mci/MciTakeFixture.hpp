#pragma once
// A device over a given capture source with its buffers, and a log of what a take handed
// over, for the tests of the device and of its operations.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/mci/IMciTestSource.hpp"
#include "platform/mci/MciAmpMixer.hpp"
#include "platform/mci/MciResult.hpp"

struct TakeLog {
    std::vector<std::uint8_t> bytes;  // the filled parts of the buffers, in hand-over order
    std::vector<std::uint64_t> startFrames;
    std::vector<std::uint32_t> filledLengths;
    std::vector<std::uint32_t> bufferFlags;
    std::vector<unsigned long> errors;
    std::vector<unsigned long> routineCallResults;  // mciStop, mciClose, mciMixDeinit there
    int stoppedEvents = 0;
    bool eventAfterStopped = false;
};

class MciTakeFixture : public ::testing::Test {
  protected:
    static MciWaveFormatStruct format(std::uint32_t bits, std::uint32_t rate,
                                      std::uint32_t channels) {
        return {bits, rate, channels};
    }

    static MciTestSignalStruct rampSignal(std::uint64_t frameLimit = 0) {
        MciTestSignalStruct signal;
        signal.kind = MciTestSignalStruct::ramp;
        signal.frameLimit = frameLimit;
        return signal;
    }

    void TearDown() override {
        if (m_id != 0) {
            EXPECT_EQ(mciClose(m_id), mciSuccess);
        }
    }

    void openWith(std::unique_ptr<IMciCaptureSource> source) {
        MciOpenStruct open;
        ASSERT_EQ(mciOpenWithSource(open, std::move(source)), mciSuccess);
        m_id = open.deviceId;
    }

    void openWith(const MciTestSignalStruct& signal) {
        openWith(std::make_unique<IMciTestSource>(signal));
    }

    // The recorder's set-up: format, event routine (or none: events are queued), buffers.
    unsigned long setUp(const MciWaveFormatStruct& wave, std::uint32_t bufferSize = 0,
                        std::uint32_t numBuffers = mciMaxBuffers, bool withRoutine = true) {
        m_format = wave;
        m_setup = MciMixSetupStruct{};
        m_setup.bitsPerSample = wave.bitsPerSample;
        m_setup.formatTag = mciFormatTagPcm;
        m_setup.samplesPerSec = wave.samplesPerSec;
        m_setup.channels = wave.channels;
        m_setup.formatMode = mciFormatModeRecord;
        m_setup.deviceType = mciDeviceTypeWaveAudio;
        m_setup.bufferSize = bufferSize;
        if (withRoutine)
            m_setup.eventRoutine = [this](unsigned long status, MciMixBufferStruct* buffer,
                                          unsigned long flags) {
                return onEvent(status, buffer, flags);
            };
        if (unsigned long result = mciMixInit(m_id, m_setup)) return result;
        m_request = MciBufferRequestStruct{numBuffers, m_setup.bufferSize, m_buffers};
        return mciAllocateBuffers(m_id, m_request);
    }

    unsigned long startTake() {
        if (unsigned long result = mciAcquire(m_id)) return result;
        return mciMixRead(m_setup.mixHandle, m_buffers, m_request.numBuffers);
    }

    unsigned long stopTake() {
        m_stopAsked = true;
        return mciStop(m_id);
    }

    // Runs on the capture thread (routine) or the test's thread (queued events).
    unsigned long onEvent(unsigned long status, MciMixBufferStruct* buffer, unsigned long flags) {
        std::lock_guard lock(m_logMutex);
        if (m_log.stoppedEvents > 0) m_log.eventAfterStopped = true;
        if (m_callStopInRoutine && m_log.routineCallResults.empty()) {
            m_log.routineCallResults = {mciStop(m_id), mciClose(m_id), mciMixDeinit(m_id)};
        }
        if (flags == mciEventBufferFilled && buffer) {
            m_log.bytes.insert(m_log.bytes.end(), buffer->data,
                               buffer->data + buffer->filledLength);
            m_log.startFrames.push_back(buffer->startFrame);
            m_log.filledLengths.push_back(buffer->filledLength);
            m_log.bufferFlags.push_back(buffer->flags);
            if (m_handBack) {
                unsigned long handed = mciMixRead(m_setup.mixHandle, buffer, 1);
                EXPECT_TRUE(handed == mciSuccess || (handed == mciTakeEnded && m_stopAsked))
                    << mciErrorText(handed);
            }
        } else if (flags == mciEventError) {
            m_log.errors.push_back(status);
        } else if (flags == mciEventStopped) {
            ++m_log.stoppedEvents;
        }
        m_logChanged.notify_all();
        return 1;
    }

    // Waits (generously) until the take has handed over at least this many buffers.
    bool waitForBuffers(std::size_t count) {
        std::unique_lock lock(m_logMutex);
        return m_logChanged.wait_for(lock, std::chrono::seconds(60),
                                     [&] { return m_log.filledLengths.size() >= count; });
    }

    // The bytes the test signal makes for frames [0, frames) in the take's format.
    std::vector<std::uint8_t> expected(const MciTestSignalStruct& signal,
                                       std::uint64_t frames) const {
        std::vector<std::uint8_t> bytes(frames * m_format.blockAlign());
        mciTestSignalFill(signal, m_format, 0, bytes);
        return bytes;
    }

    TakeLog log() {
        std::lock_guard lock(m_logMutex);
        return m_log;
    }

    std::uint16_t m_id = 0;
    MciWaveFormatStruct m_format;
    MciMixSetupStruct m_setup;
    MciMixBufferStruct m_buffers[mciMaxBuffers];
    MciBufferRequestStruct m_request;
    // Set before a take starts; the routine only reads them.
    bool m_handBack = true;
    bool m_callStopInRoutine = false;
    std::atomic<bool> m_stopAsked{false};  // set by stopTake before it stops

    std::mutex m_logMutex;
    std::condition_variable m_logChanged;
    TakeLog m_log;  // guarded by m_logMutex; the routine appends on the capture thread
};
