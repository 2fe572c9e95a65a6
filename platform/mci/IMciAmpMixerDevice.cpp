/*
 * Runs a capture device: the program allocates buffers, queues them with mixRead, and gets them
 * back filled through its event routine or, without one, through getEvent. The first mixRead of an
 * armed device starts the source and a capture thread, which fills the buffers in order. Each
 * buffer is either the program's or queued, and m_mutex guards that state, the queues and the
 * flags. The take lasts until stop joins the thread, even when the thread has already ended on a
 * source failure. Another take then needs arm or a new mixInit.
 */
#include "platform/mci/IMciAmpMixerDevice.hpp"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <new>
#include <set>

#include "platform/mci/MciFormat.hpp"
#include "platform/mci/MciResult.hpp"

namespace {

// The device's proposal: buffers of a tenth of a second, a multiple of 4 bytes so that they
// stay whole frames in every format a later set-up may choose.
std::uint32_t proposedBufferSize(const MciWaveFormatStruct& format) {
    // 11025 Hz in 8-bit mono gives 1102 bytes, cut to 1100; 44100 Hz in 16-bit stereo gives 17640,
    // which stays.
    std::uint32_t bytes = format.samplesPerSec / 10 * format.blockAlign();
    return bytes - bytes % 4;
}

// Time-critical when the system lets us; normal priority otherwise.
void raiseToTimeCritical() {
    sched_param param{};
    // Low in the real-time range, yet ahead of every thread with normal scheduling.
    param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 10;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

}  // namespace

IMciAmpMixerDevice::IMciAmpMixerDevice(std::uint16_t id, std::unique_ptr<IMciCaptureSource> source)
    : m_id(id), m_source(std::move(source)) {}

IMciAmpMixerDevice::~IMciAmpMixerDevice() {
    // The capture thread uses this object's members, so it must be joined before they are
    // destroyed.
    shutDown();
}

unsigned long IMciAmpMixerDevice::mixInit(MciMixSetupStruct& setup) {
    if (isCaptureThread()) return mciWrongThread;
    std::lock_guard lock(m_mutex);
    if (m_recording) return mciDeviceBusy;
    if (m_initialised) return mciAlreadyInitialised;
    if (unsigned long result = mciCheckMixSetup(setup)) return result;
    MciWaveFormatStruct format = mciFormatOf(setup);
    // The source is opened before any member changes, so a refused format leaves the device
    // uninitialised and the caller's setup without the values filled in below.
    if (unsigned long result = m_source->open(format)) return result;
    m_format = format;
    m_routine = setup.eventRoutine;
    m_bufferSize = setup.bufferSize != 0 ? setup.bufferSize : proposedBufferSize(format);
    m_numBuffers = setup.numBuffers != 0 ? setup.numBuffers : mciMaxBuffers;
    setup.bufferSize = m_bufferSize;
    setup.numBuffers = m_numBuffers;
    setup.mixHandle = m_id;
    m_initialised = true;
    m_armed = true;
    return mciSuccess;
}

// Allocated buffers survive this call and can be used after the next mixInit; only freeBuffers and
// shutDown release them. On a device that is not initialised it succeeds without touching the
// source.
unsigned long IMciAmpMixerDevice::mixDeinit() {
    if (isCaptureThread()) return mciWrongThread;
    std::lock_guard lock(m_mutex);
    if (m_recording) return mciDeviceBusy;
    if (m_initialised) m_source->close();
    m_initialised = false;
    m_routine = nullptr;
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::allocateBuffers(MciBufferRequestStruct& request) {
    std::lock_guard lock(m_mutex);
    if (!m_initialised) return mciNotInitialised;
    if (!m_allocations.empty()) return mciBuffersAllocated;
    if (!request.bufferList) return mciInvalidParameter;
    if (request.numBuffers == 0 || request.numBuffers > mciMaxBuffers) return mciInvalidBufferCount;
    std::uint32_t size = request.bufferSize != 0 ? request.bufferSize : m_bufferSize;
    // Whole frames only: with 4-byte frames a size of 4410 is refused and 4408 accepted.
    if (size < m_format.blockAlign() || size % m_format.blockAlign() != 0 ||
        size > mciMaxBufferSize)
        return mciInvalidBufferSize;
    // Collected aside, so running out of memory part-way frees the blocks made so far and leaves
    // m_allocations empty.
    std::map<const std::uint8_t*, Allocation> made;
    for (std::uint32_t i = 0; i < request.numBuffers; ++i) {
        Allocation allocation;
        allocation.data.reset(new (std::nothrow) std::uint8_t[size]());
        if (!allocation.data) return mciOutOfMemory;
        allocation.length = size;
        MciMixBufferStruct& record = request.bufferList[i];
        record = MciMixBufferStruct{};
        record.data = allocation.data.get();
        record.dataLength = size;
        made.emplace(record.data, std::move(allocation));
    }
    m_allocations = std::move(made);
    request.bufferSize = size;
    return mciSuccess;
}

// Frees every allocation, whatever the request lists. The list only serves to clear the caller's
// records, and records whose data is not from this device stay as they are.
unsigned long IMciAmpMixerDevice::freeBuffers(MciBufferRequestStruct& request) {
    std::lock_guard lock(m_mutex);
    if (m_recording) return mciDeviceBusy;
    if (m_allocations.empty()) return mciNoBuffers;
    for (std::uint32_t i = 0; request.bufferList && i < request.numBuffers; ++i) {
        MciMixBufferStruct& record = request.bufferList[i];
        if (m_allocations.count(record.data)) {
            record.data = nullptr;
            record.dataLength = 0;
        }
    }
    m_allocations.clear();
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::connector(std::uint32_t type, std::uint32_t index, bool enable) {
    if ((type != mciConnectorLineIn && type != mciConnectorMicrophone) || index != 0)
        return mciInvalidConnector;
    if (enable) m_connector = type;
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::setMonitor(bool on) {
    m_monitor = on;
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::setLevel(std::uint32_t channel, std::uint32_t level) {
    if (level > mciMaxLevel || channel > mciChannelRight) return mciInvalidSetting;
    // An accepted channel that is neither left nor right passes both tests and sets both sides.
    if (channel != mciChannelRight) m_levelLeft = level;
    if (channel != mciChannelLeft) m_levelRight = level;
    return mciSuccess;
}

std::uint32_t IMciAmpMixerDevice::level(std::uint32_t channel) const {
    return channel == mciChannelRight ? m_levelRight.load() : m_levelLeft.load();
}

void IMciAmpMixerDevice::arm() {
    std::lock_guard lock(m_mutex);
    // Ignored during a take, so the stop that follows still leaves the device unarmed.
    if (!m_recording) m_armed = true;
}

bool IMciAmpMixerDevice::isRecording() const {
    std::lock_guard lock(m_mutex);
    return m_recording;
}

// Needs m_mutex held. It changes nothing, so mixRead queues either all of the buffers or none.
unsigned long IMciAmpMixerDevice::checkBuffers(MciMixBufferStruct* buffers,
                                               std::uint32_t count) const {
    if (!buffers || count == 0) return mciInvalidParameter;
    std::set<const std::uint8_t*> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto found = m_allocations.find(buffers[i].data);
        // captureLoop writes up to dataLength bytes, so a record whose length was altered must not
        // get through.
        if (found == m_allocations.end() || buffers[i].dataLength != found->second.length)
            return mciBufferNotOwned;
        // The set catches one buffer listed twice in the same call, when its state still says
        // program for both entries.
        if (found->second.state != BufferState::program || !seen.insert(buffers[i].data).second)
            return mciBufferInUse;
        // A buffer may date from an earlier set-up: 2 bytes suit 16-bit mono but hold no whole
        // 16-bit stereo frame, and the capture loop could never fill it.
        if (found->second.length < m_format.blockAlign()) return mciInvalidBufferSize;
    }
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::mixRead(MciMixBufferStruct* buffers, std::uint32_t count) {
    std::lock_guard lock(m_mutex);
    if (!m_initialised) return mciNotInitialised;
    if (unsigned long result = checkBuffers(buffers, count)) return result;
    if (!m_recording) {
        // Buffers a consumer hands back after the stop must not start a take of their own.
        if (!m_armed) return mciTakeEnded;
        // A source that fails to start leaves the device armed and nothing queued, so the same
        // call can be tried again. The new thread finds no buffer until this method releases
        // m_mutex.
        if (unsigned long result = startTake()) return result;
        m_armed = false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        m_allocations[buffers[i].data].state = BufferState::queued;
        // The queue keeps pointers to the caller's records, not copies, so the array must stay in
        // place until each buffer is delivered or the take is stopped.
        m_emptyBuffers.push_back(&buffers[i]);
    }
    m_bufferQueued.notify_one();
    return mciSuccess;
}

// Called with m_mutex held, on a program thread (the capture thread only reads while a take
// runs, so it never gets here).
unsigned long IMciAmpMixerDevice::startTake() {
    if (unsigned long result = m_source->start()) return result;
    m_recording = true;
    // The thread gets its own copy of the routine. The previous thread has been joined by now,
    // because m_recording turns false only after the join in stop; assigning over a running one
    // would wait for it with m_mutex held.
    m_thread = std::jthread(
        [this, routine = m_routine](std::stop_token stop) { captureLoop(stop, routine); });
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::getEvent(MciMixEventStruct& event, unsigned long timeoutMs) {
    std::unique_lock lock(m_mutex);
    if (m_routine) return mciEventRoutineSet;
    // A timeout of 0 only polls. shutDown also ends the wait, and with no event left the caller
    // then gets mciInvalidDeviceId.
    if (!m_eventQueued.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [this] { return !m_events.empty() || m_closed; }))
        return mciTimeout;
    if (m_events.empty()) return mciInvalidDeviceId;
    event = m_events.front();
    m_events.pop_front();
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::stop() {
    // An event routine runs on the capture thread, and a thread cannot join itself.
    if (isCaptureThread()) return mciWrongThread;
    // Of several threads stopping at once one joins; the others wait here and then find
    // m_recording false.
    std::lock_guard stopping(m_stopMutex);
    {
        std::lock_guard lock(m_mutex);
        if (!m_recording) return mciSuccess;
    }
    // The capture thread hands over the partial buffer and the stopped event, then ends.
    m_thread.request_stop();
    // m_mutex must be free during the join, since the capture thread takes it to deliver its last
    // buffer and events. Once joined, the buffers never filled return to the program without an
    // event.
    m_thread.join();
    std::lock_guard lock(m_mutex);
    releaseQueued();
    m_recording = false;
    return mciSuccess;
}

unsigned long IMciAmpMixerDevice::shutDown() {
    if (isCaptureThread()) return mciWrongThread;
    stop();
    std::lock_guard lock(m_mutex);
    if (m_initialised) m_source->close();
    m_initialised = false;
    m_routine = nullptr;
    // Every data pointer the program still holds from allocateBuffers is invalid from here on.
    m_allocations.clear();
    m_events.clear();
    m_closed = true;
    m_eventQueued.notify_all();
    return mciSuccess;
}

void IMciAmpMixerDevice::releaseQueued() {
    for (MciMixBufferStruct* buffer : m_emptyBuffers)
        m_allocations[buffer->data].state = BufferState::program;
    m_emptyBuffers.clear();
}

MciMixBufferStruct* IMciAmpMixerDevice::takeEmptyBuffer(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    // A buffer already queued is handed out even after a stop request, so the final round has
    // somewhere to put what the source still holds. Null therefore means stopped with nothing
    // queued.
    if (!stop.stop_requested())
        m_bufferQueued.wait(lock, stop, [this] { return !m_emptyBuffers.empty(); });
    if (m_emptyBuffers.empty()) return nullptr;
    MciMixBufferStruct* buffer = m_emptyBuffers.front();
    m_emptyBuffers.pop_front();
    return buffer;
}

void IMciAmpMixerDevice::handOver(const MciMixEventRoutine& routine, MciMixEventStruct event) {
    if (routine) {
        // Called without m_mutex, so the routine may itself call mixRead to give the buffer back.
        routine(event.status, event.buffer, event.flags);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_events.push_back(event);
    m_eventQueued.notify_all();
}

void IMciAmpMixerDevice::deliverBuffer(const MciMixEventRoutine& routine,
                                       MciMixBufferStruct* buffer, std::size_t filled, bool last) {
    buffer->filledLength = static_cast<std::uint32_t>(filled);
    buffer->flags = last ? mciBufferLast : 0;
    // Milliseconds from the start of the take: startFrame 22050 at 44100 Hz gives 500.
    buffer->time = static_cast<std::uint32_t>(buffer->startFrame * 1000 / m_format.samplesPerSec);
    {
        std::lock_guard lock(m_mutex);
        // Must precede the hand-over: a routine that requeues the buffer at once would otherwise
        // get mciBufferInUse. The record is complete by then, as it now belongs to the program.
        m_allocations[buffer->data].state = BufferState::program;
    }
    handOver(routine, {mciSuccess, buffer, mciEventBufferFilled});
}

void IMciAmpMixerDevice::applyLevel(std::uint8_t* data, std::size_t bytes) const {
    // Read once per call, so a change by setLevel takes effect with the next chunk.
    std::uint32_t left = m_levelLeft, right = m_levelRight;
    if (left == mciMaxLevel && right == mciMaxLevel) return;
    std::uint32_t width = m_format.bitsPerSample / 8;
    // Sides are told apart by counting from the start of data, which must therefore begin on a
    // frame boundary. Mono uses the left level.
    for (std::size_t at = 0, sample = 0; at + width <= bytes; at += width, ++sample) {
        bool isRight = m_format.channels == 2 && sample % 2 == 1;
        long level = isRight ? right : left;
        if (width == 1) {
            // Unsigned 8-bit silence is 128, so scaling works on the distance from it: 200 at
            // level 50 becomes 72 * 50 / 100 + 128 = 164.
            data[at] = static_cast<std::uint8_t>((data[at] - 128) * level / 100 + 128);
        } else {
            // Samples are little-endian and signed; the cast restores the sign before scaling, so
            // -1000 at level 50 becomes -500.
            auto value = static_cast<std::int16_t>(data[at] | data[at + 1] << 8);
            auto scaled =
                static_cast<std::uint16_t>(static_cast<std::int16_t>(value * level / 100));
            data[at] = static_cast<std::uint8_t>(scaled & 0xFF);
            data[at + 1] = static_cast<std::uint8_t>(scaled >> 8);
        }
    }
}

// The capture thread: fills the queued buffers in the order they were handed in, each to its
// last whole frame, and hands every filled one over before taking the next.
void IMciAmpMixerDevice::captureLoop(std::stop_token stop, MciMixEventRoutine routine) {
    m_captureThreadId = std::this_thread::get_id();
    if (m_source->isRealTime()) raiseToTimeCritical();
    const std::uint32_t block = m_format.blockAlign();
    MciMixBufferStruct* current = nullptr;
    std::size_t filled = 0, usable = 0;
    // Counts the frames received over the whole take and dates each buffer; input lost in an
    // overrun is not counted.
    std::uint64_t frames = 0;
    unsigned long failure = mciSuccess;
    // After the stop request one more round takes what the source holds already into the
    // final buffer.
    bool stopping = false;
    while (!stopping) {
        stopping = stop.stop_requested();
        if (!current) {
            current = takeEmptyBuffer(stop);
            if (!current) break;
            current->startFrame = frames;
            filled = 0;
            // A buffer of 4410 bytes with 4-byte frames is filled to 4408.
            usable = current->dataLength - current->dataLength % block;
        }
        std::size_t got = 0;
        unsigned long result = m_source->read(
            std::span<std::uint8_t>(current->data + filled, usable - filled), got, stop);
        applyLevel(current->data + filled, got);
        filled += got;
        frames += got / block;
        if (result == mciCaptureOverrun) {
            // The take goes on after an overrun, and the current buffer keeps what it has and is
            // filled further.
            handOver(routine, {result, nullptr, mciEventError});
        } else if (result != mciSuccess) {
            failure = result;
            break;
        }
        // A buffer that fills up in the final round is left for the code after the loop, which
        // marks it as the last.
        if (filled == usable && !stopping) {
            deliverBuffer(routine, current, filled, false);
            current = nullptr;
        }
    }
    m_source->stop();
    if (current && filled > 0) {
        deliverBuffer(routine, current, filled, true);
    } else if (current) {
        std::lock_guard lock(m_mutex);
        m_allocations[current->data].state = BufferState::program;
    }
    // The stopped event closes every take, after any partial buffer and error. A take may end
    // without a buffer flagged last, so this event is what marks the end.
    if (failure != mciSuccess) handOver(routine, {failure, nullptr, mciEventError});
    handOver(routine, {mciSuccess, nullptr, mciEventStopped});
    // Thread ids can be reused, so a stale one could make a later program thread pass for the
    // capture thread.
    m_captureThreadId = std::thread::id{};
}
