/*
 * Runs the thread that feeds a pushed output: it renders a block of floats, converts it to
 * interleaved 16-bit and writes it. The loop has no timer of its own; the wait inside write sets
 * its pace.
 */
#include "platform/audiodev/AudioMixerThread.hpp"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audiodev/AudioFrameSource.hpp"
#include "platform/audiodev/AudioOutput.hpp"

namespace {

constexpr std::uint32_t threadBlockFrames = 256;

void raisePriority() {
    sched_param parameter{};
    // Capped at the policy's maximum; with Linux's range of 1 to 99 this gives 21.
    parameter.sched_priority =
        std::min(sched_get_priority_min(SCHED_FIFO) + 20, sched_get_priority_max(SCHED_FIFO));
    pthread_setschedparam(pthread_self(), SCHED_FIFO,
                          &parameter);  // refused without the right: normal priority
}

inline std::int16_t toPcm16(float value) {
    float scaled = value * 32767.0f;
    // Clamped before the cast, since a value outside the 16-bit range would not survive it: -1.1
    // scales to about -36044 and becomes -32768, while 1.0 gives exactly 32767.
    scaled = std::clamp(scaled, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(std::lrint(scaled));
}

}  // namespace

void convertToPcm16(const float* left, const float* right, std::int16_t* interleaved,
                    std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        interleaved[2 * i] = toPcm16(left[i]);
        interleaved[2 * i + 1] = toPcm16(right[i]);
    }
}

AudioMixerThread::AudioMixerThread(AudioFrameSource& source, AudioOutput& output)
    : m_source(source), m_output(output) {}

void AudioMixerThread::start() {
    if (m_thread.joinable()) return;
    m_stopRequested.store(false, std::memory_order_release);
    m_thread = std::thread([this] { run(); });
}

void AudioMixerThread::stop() {
    if (!m_thread.joinable()) return;
    // The flag is set before the interrupt, so a write woken by it returns to a loop that sees the
    // request. After the join the thread is no longer joinable, which makes a repeated stop
    // harmless.
    m_stopRequested.store(true, std::memory_order_release);
    m_output.interrupt();
    m_thread.join();
}

void AudioMixerThread::run() {
    raisePriority();
    float left[threadBlockFrames];
    float right[threadBlockFrames];
    std::int16_t frames[2 * threadBlockFrames];
    while (!m_stopRequested.load(std::memory_order_acquire)) {
        m_source.renderFrames(left, right, threadBlockFrames);
        convertToPcm16(left, right, frames, threadBlockFrames);
        if (m_output.write(frames, threadBlockFrames) != 0)
            std::this_thread::sleep_for(
                std::chrono::milliseconds(5));  // a lost device: no busy loop
    }
}
