/*
 * Feeds the mixer's frames to two JACK ports and keeps the mixer running when the server is gone.
 * open registers the ports and joins the client, after which process renders each cycle;
 * serverLost hands the rendering to a thread that stays in renderUnheard until close. m_lost and
 * m_rendering together keep the two from drawing on the source at once. close is also the way out
 * of a half-finished open. It clears the source as well, and open begins with it, so attachSource
 * has to follow open.
 */
#include "platform/audiodev/JackOutput.hpp"

#include <algorithm>
#include <string>

#include "platform/audiodev/AudioFrameSource.hpp"
#include "platform/audiodev/AudioResults.hpp"
#include "platform/sound/IJackClient.hpp"

namespace {

constexpr std::uint32_t unheardBlockFrames = 256;
// Further behind than this the pace starts afresh, as the null output's does.
constexpr std::chrono::milliseconds catchUpLimit{200};

int failed(const std::string& detail) {
    audioSetFailureDetail(audioOutputFailed, detail.c_str());
    return audioOutputFailed;
}

}  // namespace

int JackOutput::open(unsigned rate) {
    close();
    IJackClient& client = IJackClient::instance();
    if (!client.open()) return failed(client.errorText());
    m_left = client.registerPort("out_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    m_right = client.registerPort("out_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    if (!m_left || !m_right) {
        // Taken first, because close makes further calls on the client.
        std::string text = client.errorText();
        close();
        return failed(text);
    }
    m_rate = client.sampleRate();
    // Cleared before joining the client: from then on a loss may be reported at any moment and
    // must not be wiped out.
    m_lost.store(false);
    m_lossReported.store(false);
    if (!client.addParticipant(this)) {
        std::string text = client.errorText();
        close();
        return failed(text);
    }
    m_participating = true;
    connectToPlayback();
    return audioSuccess;
}

void JackOutput::connectToPlayback() {
    IJackClient& client = IJackClient::instance();
    std::vector<std::string> playback =
        client.ports(JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    if (playback.empty()) return;
    std::string self = client.clientName() + ":";
    client.connect(self + "out_left", playback[0]);
    // With a single playback port both sides go to it; with more, the right side goes to the
    // second.
    client.connect(self + "out_right", playback[std::min<std::size_t>(1, playback.size() - 1)]);
}

void JackOutput::close() {
    IJackClient& client = IJackClient::instance();
    // The callback ends before its ports and source go away, and the thread is joined before
    // m_rate, which it reads, is cleared.
    if (m_participating) client.removeParticipant(this);
    m_participating = false;
    m_stopUnheard.store(true);
    if (m_unheard.joinable()) m_unheard.join();
    m_stopUnheard.store(false);
    client.unregisterPort(m_left);
    client.unregisterPort(m_right);
    m_left = m_right = nullptr;
    m_source.store(nullptr, std::memory_order_release);
    m_rate = 0;
}

bool JackOutput::takeLossReport() {
    // m_lost is tested first, so that a call before the loss does not use up the one report; the
    // exchange lets just one of several callers through.
    if (!m_lost.load() || m_lossReported.exchange(true)) return false;
    std::string text = IJackClient::instance().errorText();
    audioSetFailureDetail(audioOutputLost, text.c_str());
    return true;
}

void JackOutput::process(std::uint32_t frames) {
    // Sequentially consistent with serverLost: once the loss is seen, this renders no more.
    m_rendering.store(true);
    if (m_lost.load()) {
        m_rendering.store(false);
        return;
    }
    auto* left = static_cast<float*>(jack_port_get_buffer(m_left, frames));
    auto* right = static_cast<float*>(jack_port_get_buffer(m_right, frames));
    if (AudioFrameSource* source = m_source.load(std::memory_order_acquire)) {
        // JACK's own times of the cycle place timed commands on their frames.
        const IJackCycleTimes times = IJackClient::instance().cycleTimes();
        if (times.valid && times.nextUsecs > times.startUsecs) {
            // Carries JACK's clock over to the steady clock. Steady 5,000,000,000 ns against JACK
            // 2,000,000 us differ by 3,000,000,000 ns, so a cycle start at 1,999,000 us becomes
            // 4,999,000,000 ns.
            const std::int64_t steadyMinusJackNs =
                times.steadyNowNs - static_cast<std::int64_t>(times.jackNowUsecs) * 1000;
            source->renderFramesAt(
                left, right, frames,
                static_cast<std::int64_t>(times.startUsecs) * 1000 + steadyMinusJackNs,
                static_cast<std::int64_t>(times.nextUsecs - times.startUsecs) * 1000);
        } else {
            source->renderFrames(left, right, frames);
        }
    } else {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
    }
    m_rendering.store(false);
}

void JackOutput::serverLost() {
    // Set before the thread starts, which waits only for a cycle already rendering. This may
    // happen once per open: assigning over a joinable std::thread ends the program.
    m_lost.store(true);
    m_unheard = std::thread([this] { renderUnheard(); });
}

void JackOutput::renderUnheard() {
    while (m_rendering.load()) std::this_thread::yield();
    float left[unheardBlockFrames];
    float right[unheardBlockFrames];
    auto due = std::chrono::steady_clock::now();
    // At 48000 Hz a block lasts 5,333,333 ns; the max keeps a rate of 0 out of the division.
    auto block = std::chrono::nanoseconds(1000000000LL * unheardBlockFrames / std::max(m_rate, 1u));
    while (!m_stopUnheard.load()) {
        if (AudioFrameSource* source = m_source.load(std::memory_order_acquire))
            source->renderFrames(left, right, unheardBlockFrames);
        auto now = std::chrono::steady_clock::now();
        // due moves by whole blocks, so small delays even out; after a long one the missed blocks
        // are not rendered in a burst.
        if (now - due > catchUpLimit) due = now;
        due += block;
        std::this_thread::sleep_until(due);
    }
}
