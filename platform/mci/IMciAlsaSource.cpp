/*
 * Records from one ALSA PCM, opened non-blocking so that waiting happens only in bounded
 * snd_pcm_wait calls. A null m_pcm means closed: start and read then refuse, stop and close do
 * nothing. After open, start begins a take and read is called repeatedly until it reports a
 * failure or the take is stopped. Errors during read pass through recover, which either restarts
 * the PCM and reports an overrun or ends the take with a recorded detail.
 */
#include "platform/mci/IMciAlsaSource.hpp"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/mci/MciResult.hpp"
#include "platform/sound/AlsaMessageRouter.hpp"

namespace {

constexpr int kWaitMs = 50;
// The buffering asked of ALSA: 0.2 s, or 8820 frames at 44100 Hz, is how late a read may come
// before input is lost.
constexpr unsigned kLatencyUs = 200000;

}  // namespace

IMciAlsaSource::IMciAlsaSource(std::string pcmName) : m_pcmName(std::move(pcmName)) {}

IMciAlsaSource::~IMciAlsaSource() {
    close();
}

unsigned long IMciAlsaSource::fail(unsigned long code, const char* what, long error) {
    std::string detail =
        "ALSA PCM \"" + m_pcmName + "\": " + what + ": " + snd_strerror(static_cast<int>(error));
    std::string messages = alsaTakeMessages();
    if (!messages.empty()) detail += ": " + messages;
    mciSetErrorDetail(code, detail);
    return code;
}

unsigned long IMciAlsaSource::open(const MciWaveFormatStruct& format) {
    close();
    alsaRouteMessages();
    alsaTakeMessages();
    int result = snd_pcm_open(&m_pcm, m_pcmName.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (result < 0) {
        // Keeps close, start and read from using a handle that was never opened.
        m_pcm = nullptr;
        return fail(mciSourceOpenFailed, "cannot open for capture", result);
    }
    snd_pcm_format_t sampleFormat =
        format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    // The 1 lets ALSA convert the rate in software when the hardware lacks the requested one. Any
    // sample width but 8 bits is opened as 16-bit little-endian.
    result = snd_pcm_set_params(m_pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                                format.samplesPerSec, 1, kLatencyUs);
    if (result < 0) {
        unsigned long code = fail(mciSourceOpenFailed, "cannot record in this format", result);
        close();
        return code;
    }
    m_format = format;
    return mciSuccess;
}

unsigned long IMciAlsaSource::start() {
    if (!m_pcm) return mciNotInitialised;
    // stop leaves the PCM in a state that cannot be started directly; preparing it first allows
    // another take without reopening.
    int result = snd_pcm_prepare(m_pcm);
    if (result >= 0) result = snd_pcm_start(m_pcm);
    return result < 0 ? fail(mciCaptureFailed, "cannot start", result) : mciSuccess;
}

// An overrun or a suspend loses input but capture goes on; anything else ends the take.
unsigned long IMciAlsaSource::recover(long error) {
    if (error == -ESTRPIPE) {
        int result;
        while ((result = snd_pcm_resume(m_pcm)) == -EAGAIN)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A failed resume is treated like an overrun, and a successful one also goes through the
        // restart below, so both report mciCaptureOverrun.
        error = result < 0 ? -EPIPE : 0;
    }
    if (error == -EPIPE || error == 0) {
        int result = snd_pcm_prepare(m_pcm);
        if (result >= 0) result = snd_pcm_start(m_pcm);
        if (result < 0) return fail(mciCaptureFailed, "cannot restart after an overrun", result);
        alsaTakeMessages();
        return mciCaptureOverrun;
    }
    return fail(mciCaptureFailed, "capture failed", error);
}

unsigned long IMciAlsaSource::read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                                   std::stop_token stop) {
    bytesRead = 0;
    if (!m_pcm) return mciNotInitialised;
    const std::uint32_t block = m_format.blockAlign();
    const snd_pcm_uframes_t frames = space.size() / block;
    for (;;) {
        // After the stop request only what ALSA holds already is taken.
        bool stopping = stop.stop_requested();
        if (!stopping) {
            int ready = snd_pcm_wait(m_pcm, kWaitMs);
            if (ready < 0) return recover(ready);
            if (ready == 0) continue;
        }
        snd_pcm_sframes_t got = snd_pcm_readi(m_pcm, space.data(), frames);
        // While stopping there is no wait, so an error here, including -EAGAIN for nothing left,
        // simply ends the read with bytesRead at 0.
        if (got < 0 && stopping) return mciSuccess;
        if (got == -EAGAIN) continue;
        if (got < 0) return recover(got);
        bytesRead = static_cast<std::size_t>(got) * block;
        return mciSuccess;
    }
}

void IMciAlsaSource::stop() {
    if (m_pcm) snd_pcm_drop(m_pcm);
}

void IMciAlsaSource::close() {
    if (m_pcm) snd_pcm_close(m_pcm);
    m_pcm = nullptr;
}
