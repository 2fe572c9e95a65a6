#pragma once
// The audio recorder: records the sound card's input through the amp-mixer device into a
// take file in a private temporary directory while the sequencer plays, and saves the take
// as a RIFF WAVE file under a name the user chooses.
//
// Threads: the program's thread constructs, prepares, stops, saves and closes. An engine
// thread calls startRecording, which only wakes the take thread. The take thread
// (one per prepared take) acquires the device, hands it the buffers, and then takes every
// filled buffer from the device's event queue in order, appends it to the take file and
// hands it back; it never touches a window.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/recorder/AudioRecordingSettings.hpp"
#include "engine/recorder/AudioTakeFile.hpp"
#include "engine/recorder/IAudioRecorderControl.hpp"
#include "engine/recorder/PrivateTemporaryDirectory.hpp"
#include "platform/base/IString.hpp"
#include "platform/mci/MciTypes.hpp"

class IWindow;

class IAudioRecorder : public IAudioRecorderControl {
  public:
    // Reads the settings, opens the device and prepares it; failures have been shown.
    explicit IAudioRecorder(IWindow* owner);
    ~IAudioRecorder() override;
    IAudioRecorder(const IAudioRecorder&) = delete;
    IAudioRecorder& operator=(const IAudioRecorder&) = delete;

    // Set-up, on the program's thread; 0 success, 1 failure after a message box.
    void readSettings();
    int openDevice();
    // Before each take: record mode, an empty take file, a take thread waiting for the start.
    int prepareRecording();
    void closeDevice();

    // IAudioRecorderControl. startRecording may come from any engine thread, the timer
    // thread too: it only wakes the take thread (an atomic store and a futex wake) and
    // never blocks, allocates, opens a file or calls the device. A start before a prepare,
    // or a second one, does nothing.
    void startRecording() override;
    void stopRecording() override;
    void saveTake() override;

    // The media control interface's text for code in a box titled "MCI ERROR".
    void showMciError(unsigned long code);

    // State, for the transport and for tests.
    const AudioRecordingSettings& settings() const { return m_settings; }
    // Bytes the device has handed over in the current take so far; any thread.
    std::uint64_t bytesRecorded() const { return m_bytesRecorded.load(); }
    // Losses the capture source reported and recovered from in the last take; any thread.
    unsigned long overrunCount() const { return m_overruns.load(); }
    // The current take's file, empty when there is none.
    std::string takePath() const { return m_take ? m_take->path() : std::string(); }
    std::uint32_t bufferCount() const { return m_bufferCount; }
    std::uint32_t bufferSize() const { return m_setup.bufferSize; }

  private:
    enum StartSignal : int { waiting, startAsked, stopAsked };

    // The take thread and the device's events it handles.
    void takeThread();
    bool startDevice(bool asked);
    unsigned long mixEvent(unsigned long status, MciMixBufferStruct* buffer, unsigned long flags);

    // Helpers of the program's thread.
    unsigned long setUpRecordMode();
    void retireTakeThread();
    void requestStop();
    void dropCancelledTake();
    void showNotice(const IString& text);
    bool askForWaveName(IString& target);
    void keepTake(const IString& why);

    IWindow* m_owner;
    AudioRecordingSettings m_settings;

    // The device and its records; written on the program's thread while no take thread runs.
    std::uint16_t m_deviceId = 0;
    MciMixSetupStruct m_setup;
    MciBufferRequestStruct m_request;
    MciMixBufferStruct m_buffers[mciMaxBuffers];
    std::uint32_t m_bufferCount = mciMaxBuffers;
    bool m_buffersAllocated = false;

    PrivateTemporaryDirectory m_directory{"kestrune-audio"};
    std::unique_ptr<AudioTakeFile> m_take;  // the take thread appends while it runs
    std::string m_cancelledTake;            // kept after a cancelled save until the next take
    unsigned m_takeNumber = 0;

    std::thread m_takeThread;
    // An engine thread asks for the start, the program's thread for the stop; the take
    // thread waits on it.
    std::atomic<int> m_startSignal{waiting};
    // The take thread's start against the stop; never taken on the timer thread. A start
    // that was asked before the stop is carried out first, so that the stop ends it.
    std::mutex m_startMutex;
    std::condition_variable m_startHandled;
    bool m_startOwed = false;  // guarded: the stop found a start asked and waits for it
    bool m_startDone = false;  // guarded: the take thread has tried its start
    std::atomic<bool> m_deviceStopped{false};  // set by the program's thread after mciStop

    // Written by the take thread; the program's thread reads them after joining it.
    std::atomic<bool> m_takeStarted{false};
    unsigned long m_startFailure = 0;
    unsigned long m_captureFailure = 0;
    std::string m_writeFailure;
    std::atomic<std::uint64_t> m_bytesRecorded{0};
    std::atomic<unsigned long> m_overruns{0};
};
