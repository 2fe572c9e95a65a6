#pragma once
// One opened amp-mixer device: its mix set-up, its buffers and the capture thread that fills
// them from a capture source. The mciXxx operations (MciAmpMixer.hpp) find it by its id.
//
// Threads: the program's threads call the public members; the capture thread fills buffers
// and hands them over, in order, to the event routine (on the capture thread) or to the event
// queue that mciMixGetEvent empties. m_mutex guards everything the two share.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/mci/IMciCaptureSource.hpp"
#include "platform/mci/MciTypes.hpp"

class IMciAmpMixerDevice {
  public:
    IMciAmpMixerDevice(std::uint16_t id, std::unique_ptr<IMciCaptureSource> source);
    ~IMciAmpMixerDevice();
    IMciAmpMixerDevice(const IMciAmpMixerDevice&) = delete;
    IMciAmpMixerDevice& operator=(const IMciAmpMixerDevice&) = delete;

    std::uint16_t id() const { return m_id; }

    // Mix set-up and buffers.
    unsigned long mixInit(MciMixSetupStruct& setup);
    unsigned long mixDeinit();
    unsigned long allocateBuffers(MciBufferRequestStruct& request);
    unsigned long freeBuffers(MciBufferRequestStruct& request);

    // Input choice and settings.
    unsigned long connector(std::uint32_t type, std::uint32_t index, bool enable);
    unsigned long setMonitor(bool on);
    unsigned long setLevel(std::uint32_t channel, std::uint32_t level);
    std::uint32_t level(std::uint32_t channel) const;

    // Recording: a set-up or an acquire arms the device, and the first read after that
    // starts the take; after a stop, reads answer mciTakeEnded until it is armed again.
    void arm();
    unsigned long mixRead(MciMixBufferStruct* buffers, std::uint32_t count);
    unsigned long getEvent(MciMixEventStruct& event, unsigned long timeoutMs);
    unsigned long stop();
    unsigned long shutDown();
    bool isRecording() const;
    bool isCaptureThread() const { return std::this_thread::get_id() == m_captureThreadId.load(); }

  private:
    enum class BufferState { program, queued };
    struct Allocation {
        std::unique_ptr<std::uint8_t[]> data;
        std::uint32_t length = 0;
        BufferState state = BufferState::program;
    };

    unsigned long checkBuffers(MciMixBufferStruct* buffers, std::uint32_t count) const;
    unsigned long startTake();
    void captureLoop(std::stop_token stop, MciMixEventRoutine routine);
    MciMixBufferStruct* takeEmptyBuffer(std::stop_token stop);
    void handOver(const MciMixEventRoutine& routine, MciMixEventStruct event);
    void deliverBuffer(const MciMixEventRoutine& routine, MciMixBufferStruct* buffer,
                       std::size_t filled, bool last);
    void applyLevel(std::uint8_t* data, std::size_t bytes) const;
    void releaseQueued();

    const std::uint16_t m_id;
    std::unique_ptr<IMciCaptureSource> m_source;  // capture thread reads while recording

    std::mutex m_stopMutex;  // one stop at a time; never taken on the capture thread
    mutable std::mutex m_mutex;
    std::condition_variable_any m_bufferQueued;  // capture thread waits for an empty buffer
    std::condition_variable m_eventQueued;       // mciMixGetEvent waits for an event
    bool m_initialised = false;
    MciWaveFormatStruct m_format;
    MciMixEventRoutine m_routine;
    std::uint32_t m_bufferSize = 0;
    std::uint32_t m_numBuffers = 0;
    std::map<const std::uint8_t*, Allocation> m_allocations;
    std::deque<MciMixBufferStruct*> m_emptyBuffers;  // capture thread takes from the front
    std::deque<MciMixEventStruct> m_events;          // events without a routine
    bool m_recording = false;  // from a take's start until stop has joined the thread
    bool m_armed = false;      // the next read starts a take
    bool m_closed = false;     // shut down: waiting event takers give up

    // Settings the capture thread reads while recording; the program's thread writes them.
    std::atomic<std::uint32_t> m_levelLeft{mciMaxLevel};
    std::atomic<std::uint32_t> m_levelRight{mciMaxLevel};
    // Kept for the settings only: each source has one input and no monitor path.
    std::atomic<bool> m_monitor{false};
    std::atomic<std::uint32_t> m_connector{mciConnectorLineIn};

    std::atomic<std::thread::id> m_captureThreadId{};  // written by the capture thread
    std::jthread m_thread;  // started and joined by the program's thread only
};
