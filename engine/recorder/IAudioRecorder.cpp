#include "engine/recorder/IAudioRecorder.hpp"

#include <cstring>

#include "engine/recorder/AudioRecorderTexts.hpp"
#include "platform/base/IException.hpp"
#include "platform/mci/MciAmpMixer.hpp"
#include "platform/mci/MciResult.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IWindow.hpp"

namespace {

constexpr const char* kProfileName = kSettingsProfileName;
// How long the take thread waits for one event before it looks whether the device stopped.
constexpr unsigned long kEventWaitMs = 200;

}  // namespace

IAudioRecorder::IAudioRecorder(IWindow* owner) : m_owner(owner) {
    readSettings();
    if (openDevice() == 0) prepareRecording();
}

IAudioRecorder::~IAudioRecorder() {
    closeDevice();
    if (m_take && !m_takeStarted) m_take->discard();
    m_take.reset();
    dropCancelledTake();
}

void IAudioRecorder::readSettings() {
    std::vector<IString> problems;
    try {
        IProfile profile(kProfileName);
        m_settings = AudioRecordingSettings::read(profile, problems);
    } catch (const IException& error) {
        m_settings = AudioRecordingSettings();
        problems.push_back(IString(error.text()) + " The recorder uses 16 bits, 22050, mono.");
    }
    if (!problems.empty()) {
        IString text = kAudioRecorderSettingsProblem;
        for (const IString& problem : problems) text += "\n" + problem;
        showNotice(text);
    }
    m_setup = MciMixSetupStruct{};
    MciWaveFormatStruct format = m_settings.format();
    m_setup.bitsPerSample = format.bitsPerSample;
    m_setup.formatTag = mciFormatTagPcm;
    m_setup.samplesPerSec = format.samplesPerSec;
    m_setup.channels = format.channels;
    m_setup.formatMode = mciFormatModeRecord;
    m_setup.deviceType = mciDeviceTypeWaveAudio;
    // No event routine: the take thread collects the events with mciMixGetEvent, so
    // nothing runs on the device's capture thread.
}

int IAudioRecorder::openDevice() {
    MciOpenStruct open;
    open.deviceType = mciDeviceTypeAmpMixer;
    unsigned long result = mciOpen(open);
    if (result == mciSuccess) {
        m_deviceId = open.deviceId;
        m_setup.numBuffers = mciMaxBuffers;
        result = mciMixInit(m_deviceId, m_setup);
    }
    if (result == mciSuccess) {
        m_request = MciBufferRequestStruct{m_setup.numBuffers, m_setup.bufferSize, m_buffers};
        result = mciAllocateBuffers(m_deviceId, m_request);
    }
    if (result != mciSuccess) {
        showMciError(result);
        return 1;
    }
    m_bufferCount = m_setup.numBuffers;
    m_buffersAllocated = true;
    return 0;
}

unsigned long IAudioRecorder::setUpRecordMode() {
    mciMixDeinit(m_deviceId);
    m_setup.formatMode = mciFormatModeRecord;
    if (unsigned long result = mciMixInit(m_deviceId, m_setup)) return result;
    for (std::uint32_t i = 0; i < m_bufferCount; ++i)
        std::memset(m_buffers[i].data, 0, m_buffers[i].dataLength);
    // Like the original, the input settings are made without looking at their results.
    mciConnector(m_deviceId, mciConnectorLineIn, 0, true);
    mciSetMonitor(m_deviceId, false);
    mciSetAudioLevel(m_deviceId, mciChannelAll, mciMaxLevel);
    return mciSuccess;
}

int IAudioRecorder::prepareRecording() {
    if (m_deviceId == 0 || !m_buffersAllocated) return 1;
    if (m_takeThread.joinable()) {
        if (m_takeStarted) return 1;  // a take runs: the transport stops it first
        retireTakeThread();
    }
    if (unsigned long result = setUpRecordMode()) {
        showMciError(result);
        return 1;
    }
    dropCancelledTake();
    try {
        if (m_take) m_take->discard();
        m_take = std::make_unique<AudioTakeFile>(
            m_directory.fileName("audio" + std::to_string(m_takeNumber++) + ".tmp"));
    } catch (const IException& error) {
        m_take.reset();
        showNotice(error.text());
        return 1;
    }
    m_startSignal = waiting;
    m_startOwed = m_startDone = false;
    m_deviceStopped = false;
    m_takeStarted = false;
    m_startFailure = m_captureFailure = 0;
    m_writeFailure.clear();
    m_bytesRecorded = 0;
    m_overruns = 0;
    m_takeThread = std::thread([this] { takeThread(); });
    return 0;
}

// A prepared take that never started: its thread only waits for the signal.
void IAudioRecorder::retireTakeThread() {
    requestStop();
    m_takeThread.join();
}

// Ends the take thread's wait; returns once a start already asked for has been tried, so
// that the device's stop that follows finds the take it must end.
void IAudioRecorder::requestStop() {
    std::unique_lock lock(m_startMutex);
    m_startOwed = m_startSignal.exchange(stopAsked) == startAsked;
    m_startSignal.notify_all();
    m_startHandled.wait(lock, [this] { return !m_startOwed || m_startDone; });
}

void IAudioRecorder::startRecording() {
    int expected = waiting;
    if (m_startSignal.compare_exchange_strong(expected, startAsked)) m_startSignal.notify_all();
}

void IAudioRecorder::takeThread() {
    int signal = m_startSignal.load();
    for (; signal == waiting; signal = m_startSignal.load()) m_startSignal.wait(waiting);
    if (!startDevice(signal == startAsked)) return;
    for (;;) {
        MciMixEventStruct event;
        unsigned long result = mciMixGetEvent(m_deviceId, event, kEventWaitMs);
        if (result == mciTimeout) {
            // Once mciStop has returned, everything the take held is queued already.
            if (m_deviceStopped) break;
            continue;
        }
        if (result != mciSuccess) break;
        mixEvent(event.status, event.buffer, event.flags);
        if (event.flags == mciEventStopped) break;
    }
}

// The take begins with the first read of the buffers. A stop wins unless the start was
// asked before it.
bool IAudioRecorder::startDevice(bool asked) {
    std::lock_guard lock(m_startMutex);
    m_startDone = true;
    m_startHandled.notify_all();
    if (!asked && !m_startOwed) return false;
    unsigned long result = mciAcquire(m_deviceId);
    if (result == mciSuccess) result = mciMixRead(m_setup.mixHandle, m_buffers, m_bufferCount);
    if (result != mciSuccess) {
        m_startFailure = result;
        return false;
    }
    m_takeStarted = true;
    return true;
}

// On the take thread: the device hands the buffers over in the order they were filled.
unsigned long IAudioRecorder::mixEvent(unsigned long status, MciMixBufferStruct* buffer,
                                       unsigned long flags) {
    if (flags == mciEventBufferFilled && buffer) {
        if (m_writeFailure.empty()) {
            try {
                m_take->append(buffer->data, buffer->filledLength);
            } catch (const IException& error) {
                m_writeFailure = error.text();
            }
        }
        m_bytesRecorded += buffer->filledLength;
        // After the stop the device answers mciTakeEnded: every buffer is ours again then.
        if ((buffer->flags & mciBufferLast) == 0) mciMixRead(m_setup.mixHandle, buffer, 1);
    } else if (flags == mciEventError) {
        if (status == mciCaptureOverrun)
            ++m_overruns;
        else if (m_captureFailure == 0)
            m_captureFailure = status;
    }
    return 1;
}

void IAudioRecorder::stopRecording() {
    if (!m_takeThread.joinable()) return;
    requestStop();
    mciStop(m_deviceId);
    m_deviceStopped = true;
    m_takeThread.join();
    mciRelease(m_deviceId);
    if (m_take) {
        try {
            m_take->finish();
        } catch (const IException& error) {
            if (m_writeFailure.empty()) m_writeFailure = error.text();
        }
    }
    if (m_startFailure != 0)
        showMciError(m_startFailure);
    else if (m_captureFailure != 0)
        showMciError(m_captureFailure);
}

void IAudioRecorder::closeDevice() {
    stopRecording();
    if (m_deviceId == 0) return;
    if (m_buffersAllocated) {
        if (unsigned long result = mciFreeBuffers(m_deviceId, m_request)) showMciError(result);
        m_buffersAllocated = false;
    }
    if (unsigned long result = mciClose(m_deviceId)) showMciError(result);
    m_deviceId = 0;
}

void IAudioRecorder::showMciError(unsigned long code) {
    char text[kAudioRecorderMciTextSize] = {};
    std::string full = mciErrorText(code);
    std::strncpy(text, full.c_str(), sizeof text - 1);
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle(kAudioRecorderMciErrorTitle);
    box.show(IString(text), IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

void IAudioRecorder::showNotice(const IString& text) {
    IMessageBox(m_owner).show(IException(text.c_str()));
}
