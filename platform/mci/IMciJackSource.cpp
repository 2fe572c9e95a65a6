/*
 * Hands samples from JACK's process callback to a capture thread that polls for them. open builds
 * the ring, the optional rate converter and the ports before it joins the client as a participant,
 * since process may run from then on; close leaves the client before it drops them. Between start
 * and stop, m_taking lets process write to the ring, and m_inProcess tells stop when the last
 * write is over. Overruns and a lost server are only flagged where they occur; read and start turn
 * the flags into result codes.
 */
#include "platform/mci/IMciJackSource.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "platform/mci/MciResult.hpp"
#include "platform/sound/IJackClient.hpp"

namespace {

// Indexed by channel like m_ports, so the format may have at most two channels.
constexpr const char* portNames[2] = {"in_left", "in_right"};
constexpr std::uint32_t ringSeconds = 2;
constexpr std::uint32_t callbackChunkFrames = 512;
// Frames the capture thread converts at a time.
constexpr std::size_t conversionFrames = 4096;
// The callback cannot wake anyone without a system call, so read looks this often.
constexpr std::chrono::milliseconds pollInterval{2};

unsigned long openFailed(const std::string& detail) {
    mciSetErrorDetail(mciSourceOpenFailed, "JACK: " + detail);
    return mciSourceOpenFailed;
}

}  // namespace

std::unique_ptr<IMciCaptureSource> mciMakeJackSource() {
    if (!jackServerAnswers()) return nullptr;
    return std::make_unique<IMciJackSource>();
}

unsigned long IMciJackSource::open(const MciWaveFormatStruct& format) {
    close();
    IJackClient& client = IJackClient::instance();
    if (!client.open()) return openFailed(client.errorText());
    m_format = format;
    m_serverRate = client.sampleRate();
    // Counted in single floats, not frames: at 48000 Hz in stereo, 2 * 48000 * 2 = 192000 values.
    m_ring = std::make_unique<SpscRing<float>>(std::size_t{ringSeconds} * m_serverRate *
                                               format.channels);
    if (m_serverRate != format.samplesPerSec) {
        m_resampler =
            std::make_unique<CaptureResampler>(m_serverRate, format.samplesPerSec, format.channels);
        if (!m_resampler->problem().empty()) {
            std::string text = m_resampler->problem();
            close();
            return openFailed(text);
        }
        m_pending.assign(conversionFrames * format.channels, 0.0f);
        m_converted.assign(conversionFrames * format.channels, 0.0f);
    }
    for (std::uint32_t channel = 0; channel < format.channels; ++channel) {
        m_ports[channel] =
            client.registerPort(portNames[channel], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
        if (!m_ports[channel]) {
            std::string text = client.errorText();
            close();
            return openFailed(text);
        }
    }
    // Cleared before joining the client, so that a loss reported from then on is kept.
    m_lost.store(false);
    if (!client.addParticipant(this)) {
        std::string text = client.errorText();
        close();
        return openFailed(text);
    }
    m_participating = true;
    connectToCapture();
    return mciSuccess;
}

// Each channel is joined to the physical port of the same index, or to the last one when there are
// fewer: with one port, both stereo channels record it. Without a physical port nothing is joined,
// and open still succeeds.
void IMciJackSource::connectToCapture() {
    IJackClient& client = IJackClient::instance();
    std::vector<std::string> capture =
        client.ports(JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsOutput);
    std::string self = client.clientName() + ":";
    for (std::uint32_t channel = 0; channel < m_format.channels && !capture.empty(); ++channel)
        client.connect(capture[std::min<std::size_t>(channel, capture.size() - 1)],
                       self + portNames[channel]);
}

unsigned long IMciJackSource::start() {
    if (!m_ring) return mciNotInitialised;
    if (m_lost.load()) return lostTake();
    m_ring->clear();  // the callback writes nothing while no take runs
    if (m_resampler) m_resampler->reset();
    m_pendingFrames = 0;
    m_overrun.store(false);
    // Set last: from here the callback writes to the ring, so clearing it must be over.
    m_taking.store(true);
    return mciSuccess;
}

// Once stop returns the callback writes nothing more, so the next start begins clean.
// (Both flags are sequentially consistent: a callback that begins later sees the stop.)
void IMciJackSource::stop() {
    m_taking.store(false);
    while (m_inProcess.load()) std::this_thread::yield();
}

void IMciJackSource::close() {
    IJackClient& client = IJackClient::instance();
    // The callback is kept off the ring and then taken out of the client before the ports and the
    // ring it uses go away.
    stop();
    if (m_participating) client.removeParticipant(this);
    m_participating = false;
    for (jack_port_t*& port : m_ports) {
        client.unregisterPort(port);
        port = nullptr;
    }
    m_ring.reset();
    m_resampler.reset();
}

unsigned long IMciJackSource::lostTake() {
    mciSetErrorDetail(mciCaptureFailed, IJackClient::instance().errorText());
    return mciCaptureFailed;
}

// m_inProcess is raised before m_taking is looked at. In the opposite order stop could find it
// still low just after the callback had seen m_taking set, and return while a write was about to
// begin.
void IMciJackSource::process(std::uint32_t frames) {
    m_inProcess.store(true);
    if (m_taking.load()) capture(frames);
    m_inProcess.store(false);
}

void IMciJackSource::capture(std::uint32_t frames) {
    const std::uint32_t channels = m_format.channels;
    const float* in[2] = {};
    for (std::uint32_t channel = 0; channel < channels; ++channel)
        in[channel] = static_cast<const float*>(jack_port_get_buffer(m_ports[channel], frames));
    float interleaved[2 * callbackChunkFrames];
    // JACK gives one buffer per port, while the ring holds interleaved frames. A period of 1200
    // frames goes through the fixed stack array as chunks of 512, 512 and 176.
    for (std::uint32_t done = 0; done < frames;) {
        std::uint32_t chunk = std::min(callbackChunkFrames, frames - done);
        for (std::uint32_t i = 0; i < chunk; ++i)
            for (std::uint32_t channel = 0; channel < channels; ++channel)
                interleaved[i * channels + channel] = in[channel][done + i];
        if (!m_ring->write(interleaved, std::size_t{chunk} * channels))
            m_overrun.store(true, std::memory_order_release);
        done += chunk;
    }
}

unsigned long IMciJackSource::read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                                   std::stop_token stop) {
    bytesRead = 0;
    if (!m_ring) return mciNotInitialised;
    for (;;) {
        // An overrun is reported once, with 0 bytes; frames still in the ring come with the next
        // read.
        if (m_overrun.exchange(false)) return mciCaptureOverrun;
        // Converting comes before the tests for stop and a lost server, so frames already in the
        // ring are delivered before the take ends.
        bytesRead = convert(space);
        if (m_resampler && !m_resampler->problem().empty()) {
            mciSetErrorDetail(mciCaptureFailed, "JACK: " + m_resampler->problem());
            return mciCaptureFailed;
        }
        if (bytesRead > 0 || stop.stop_requested()) return mciSuccess;
        if (m_lost.load()) return lostTake();
        std::this_thread::sleep_for(pollInterval);
    }
}

bool IMciJackSource::pullFrame(float* frame) {
    if (m_ring->size() < m_format.channels) return false;
    m_ring->read(frame, m_format.channels);
    return true;
}

// Clamping comes before rounding because positive full scale does not fit: 1.0 would become 128 or
// 32768. In 8 bits -1.0, 0.0 and 1.0 give the bytes 0, 128 and 255; in 16 bits 0.5 gives 16384,
// stored low byte first as 00 40.
void IMciJackSource::putFrame(const float* frame, std::uint8_t* out) const {
    for (std::uint32_t channel = 0; channel < m_format.channels; ++channel) {
        if (m_format.bitsPerSample == 8) {
            long value = std::lrint(std::clamp(frame[channel] * 128.0f, -128.0f, 127.0f));
            *out++ = static_cast<std::uint8_t>(value + 128);
        } else {
            long value = std::lrint(std::clamp(frame[channel] * 32768.0f, -32768.0f, 32767.0f));
            *out++ = static_cast<std::uint8_t>(value & 0xFF);
            *out++ = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        }
    }
}

// Whole frames into space at the take's rate; returns the bytes written.
std::size_t IMciJackSource::convert(std::span<std::uint8_t> space) {
    if (m_resampler) return resample(space);
    const std::uint32_t block = m_format.blockAlign();
    const std::size_t wanted = space.size() / block;
    std::size_t produced = 0;
    float frame[2];
    while (produced < wanted && pullFrame(frame))
        putFrame(frame, space.data() + block * produced++);
    return produced * block;
}

// Each round tops up m_pending from the ring, converts, and moves the frames the filter left over
// to the front. If 4096 are pending and 4000 are consumed, 96 stay and the next round has room for
// 4000. The leftovers persist between reads, which is why start resets their count.
std::size_t IMciJackSource::resample(std::span<std::uint8_t> space) {
    const std::uint32_t channels = m_format.channels;
    const std::uint32_t block = m_format.blockAlign();
    const std::size_t wanted = space.size() / block;
    std::size_t produced = 0;
    while (produced < wanted) {
        const std::size_t room = conversionFrames - m_pendingFrames;
        const std::size_t taken =
            m_ring->read(m_pending.data() + m_pendingFrames * channels, room * channels);
        m_pendingFrames += taken / channels;
        std::size_t consumed = 0;
        const std::size_t made =
            m_resampler->convert(m_pending.data(), m_pendingFrames, m_converted.data(),
                                 std::min(conversionFrames, wanted - produced), consumed);
        std::copy(m_pending.begin() + consumed * channels,
                  m_pending.begin() + m_pendingFrames * channels, m_pending.begin());
        m_pendingFrames -= consumed;
        for (std::size_t i = 0; i < made; ++i)
            putFrame(m_converted.data() + i * channels, space.data() + block * produced++);
        if (made == 0 && consumed == 0) break;  // the filter waits for more of the server's frames
    }
    return produced * block;
}
