/*
 * Plays blocks of 16-bit stereo frames through an ALSA PCM handle. open prepares the handle, write
 * blocks until its frames are taken, and close may be repeated because a null handle means closed.
 * Failures go through fail, which stores a detailed text and returns one common code.
 */
#include "platform/audiodev/AlsaOutput.hpp"

#include <alsa/asoundlib.h>

#include <string>

#include "platform/audiodev/AudioResults.hpp"
#include "platform/sound/AlsaMessageRouter.hpp"

namespace {
constexpr unsigned latencyMicroseconds = 40000;
}

int AlsaOutput::fail(const std::string& what, int error) {
    std::string detail = "ALSA PCM \"" + m_device + "\" " + what + ": " + snd_strerror(error);
    std::string messages = alsaTakeMessages();
    if (!messages.empty()) detail += " (" + messages + ")";
    audioSetFailureDetail(audioOutputFailed, detail.c_str());
    return audioOutputFailed;
}

int AlsaOutput::open(unsigned rate) {
    close();
    alsaRouteMessages();
    // Empties the collected messages so that a later failure text does not quote old ones.
    alsaTakeMessages();
    int error = snd_pcm_open(&m_pcm, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (error < 0) {
        m_pcm = nullptr;
        return fail("cannot be opened", error);
    }
    error = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, rate,
                               1, latencyMicroseconds);
    if (error < 0) {
        // The failure text is built before close, so it takes the messages of the refused set-up
        // first.
        int result = fail("refuses 16-bit stereo at " + std::to_string(rate) + " Hz", error);
        close();
        return result;
    }
    return audioSuccess;
}

void AlsaOutput::close() {
    if (!m_pcm) return;
    // Drops the frames still buffered instead of waiting for them to play.
    snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
}

int AlsaOutput::write(const std::int16_t* frames, std::uint32_t count) {
    while (count > 0 && m_pcm) {
        snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, frames, count);
        if (written < 0) {
            // An underrun or a suspend: recover and go on; anything else ends this block.
            int recovered = snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
            if (recovered < 0) return fail("stopped playing", recovered);
            continue;
        }
        // ALSA counts frames, the pointer counts samples: 100 frames taken out of 441 move it by
        // 200 and leave 341 to write.
        frames += 2 * written;
        count -= static_cast<std::uint32_t>(written);
    }
    return audioSuccess;
}
