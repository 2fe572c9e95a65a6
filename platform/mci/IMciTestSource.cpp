/*
 * Computes a test stream from the frame number alone, so pieces filled separately join without a
 * seam and a take can be compared with the same computation. read hands out the next frames from
 * m_framesMade on, cut down first by the frame limit and then, if paced, by the time since start.
 * open must come before start and start before read, since the format, the count and the clock are
 * set there. The shared signal is copied in and out under a mutex.
 */
#include "platform/mci/IMciTestSource.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/mci/MciFormat.hpp"
#include "platform/mci/MciResult.hpp"

namespace {

// Paced reads come in slices of this length.
constexpr auto kPaceSlice = std::chrono::milliseconds(10);

std::mutex g_signalMutex;
MciTestSignalStruct g_signal;  // guarded by g_signalMutex

// 8-bit samples are unsigned with 128 as zero, so -128 becomes byte 0; 16-bit ones are two's
// complement, low byte first, so -2 becomes FE FF.
void putSample(std::uint8_t* at, std::uint32_t bits, long value) {
    if (bits == 8) {
        *at = static_cast<std::uint8_t>(value + 128);
    } else {
        auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        at[0] = static_cast<std::uint8_t>(word & 0xFF);
        at[1] = static_cast<std::uint8_t>(word >> 8);
    }
}

long toneValue(const MciTestSignalStruct& signal, const MciWaveFormatStruct& format,
               std::uint64_t frame, std::uint32_t channel) {
    // At amplitude 0.5 in 16 bits, frame 0 gives 0 on the left and 0.5 * 32767 = 16383.5, rounded
    // to 16384, on the right.
    double full = format.bitsPerSample == 8 ? 127.0 : 32767.0;
    double phase = 2.0 * std::numbers::pi * signal.toneFrequency * static_cast<double>(frame) /
                   format.samplesPerSec;
    double wave = channel == 0 ? std::sin(phase) : std::cos(phase);
    double amplitude = std::clamp(signal.toneAmplitude, 0.0, 1.0);
    return std::lround(wave * amplitude * full);
}

// Consecutive raw sample values over all channels (a byte or a little-endian word that
// counts up), so a lost, doubled or swapped frame shows.
long rampValue(const MciWaveFormatStruct& format, std::uint64_t frame, std::uint32_t channel) {
    // Stereo frame 3, right channel, is step 7: in 8 bits the value is -121, which putSample
    // stores as byte 7. In 16 bits step 40000 becomes -25536 and is stored as the word 40000
    // again.
    std::uint64_t step = frame * format.channels + channel;
    if (format.bitsPerSample == 8) return static_cast<long>(step % 256) - 128;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(step));
}

void fillFromSamples(const MciTestSignalStruct& signal, const MciWaveFormatStruct& format,
                     std::uint64_t startFrame, std::span<std::uint8_t> out) {
    std::uint32_t block = format.blockAlign();
    std::uint64_t frames = signal.sampleData.size() / block;
    std::uint8_t silence = format.bitsPerSample == 8 ? 128 : 0;
    for (std::size_t at = 0; at + block <= out.size(); at += block) {
        std::uint64_t frame = startFrame + at / block;
        // With ten stored frames, frame 23 plays frame 3 when looping and is silent otherwise. The
        // test for zero keeps empty data from a division by zero and leaves it silent.
        if (frames > 0 && signal.loop) frame %= frames;
        if (frame < frames)
            std::memcpy(out.data() + at, signal.sampleData.data() + frame * block, block);
        else
            std::memset(out.data() + at, silence, block);
    }
}

}  // namespace

void mciTestSignalFill(const MciTestSignalStruct& signal, const MciWaveFormatStruct& format,
                       std::uint64_t startFrame, std::span<std::uint8_t> out) {
    if (signal.kind == MciTestSignalStruct::samples) {
        fillFromSamples(signal, format, startFrame, out);
        return;
    }
    std::uint32_t bytes = format.bitsPerSample / 8;
    std::uint32_t block = format.blockAlign();
    // A rest shorter than a frame is left untouched: of 10 bytes with 4-byte frames, 8 are
    // written.
    for (std::size_t at = 0; at + block <= out.size(); at += block) {
        std::uint64_t frame = startFrame + at / block;
        for (std::uint32_t channel = 0; channel < format.channels; ++channel) {
            long value = signal.kind == MciTestSignalStruct::tone
                             ? toneValue(signal, format, frame, channel)
                             : rampValue(format, frame, channel);
            putSample(out.data() + at + channel * bytes, format.bitsPerSample, value);
        }
    }
}

void mciSetTestSignal(const MciTestSignalStruct& signal) {
    std::lock_guard lock(g_signalMutex);
    g_signal = signal;
}

MciTestSignalStruct mciTestSignal() {
    std::lock_guard lock(g_signalMutex);
    return g_signal;
}

IMciTestSource::IMciTestSource(MciTestSignalStruct signal) : m_signal(std::move(signal)) {}

unsigned long IMciTestSource::open(const MciWaveFormatStruct& format) {
    if (unsigned long result = mciCheckFormat(format)) return result;
    if (m_signal.kind == MciTestSignalStruct::samples &&
        m_signal.sampleData.size() % format.blockAlign() != 0) {
        mciSetErrorDetail(mciSourceOpenFailed,
                          "the test samples are not a whole number of frames of the take's format");
        return mciSourceOpenFailed;
    }
    m_format = format;
    return mciSuccess;
}

unsigned long IMciTestSource::start() {
    m_framesMade = 0;
    m_startTime = std::chrono::steady_clock::now();
    return mciSuccess;
}

// Counts from the start of the take rather than from the last read, so rounding down does not add
// up. After 10 ms at 44100 Hz 441 frames are due; with 400 made, 41 remain. A count ahead of the
// clock gives 0 instead of wrapping.
std::uint64_t IMciTestSource::framesDue(std::chrono::steady_clock::time_point now) const {
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_startTime);
    auto due = static_cast<std::uint64_t>(elapsed.count()) * m_format.samplesPerSec / 1000000;
    return due > m_framesMade ? due - m_framesMade : 0;
}

unsigned long IMciTestSource::read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                                   std::stop_token stop) {
    bytesRead = 0;
    std::uint32_t block = m_format.blockAlign();
    std::uint64_t frames = space.size() / block;
    std::unique_lock lock(m_waitMutex);
    if (m_signal.frameLimit != 0) {
        if (m_framesMade >= m_signal.frameLimit) {
            // The predicate is never true and nothing notifies m_wake, so only the stop ends this
            // wait, with 0 bytes.
            m_wake.wait(lock, stop, [] { return false; });
            return mciSuccess;
        }
        frames = std::min(frames, m_signal.frameLimit - m_framesMade);
    }
    if (m_signal.paced) {
        // A stop during the wait returns 0 bytes without sitting out the slice. Frames already due
        // are delivered even when the stop has been requested.
        while (framesDue(std::chrono::steady_clock::now()) == 0) {
            m_wake.wait_until(lock, stop, std::chrono::steady_clock::now() + kPaceSlice,
                              [] { return false; });
            if (stop.stop_requested()) return mciSuccess;
        }
        frames = std::min(frames, framesDue(std::chrono::steady_clock::now()));
    }
    std::size_t bytes = static_cast<std::size_t>(frames) * block;
    mciTestSignalFill(m_signal, m_format, m_framesMade, space.first(bytes));
    m_framesMade += frames;
    bytesRead = bytes;
    return mciSuccess;
}
