#include "platform/audiodev/AlsaOutput.hpp"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/audiodev/AudioResults.hpp"

namespace {

constexpr unsigned latencyMicroseconds = 40000;

// Called by ALSA on any thread that is inside one of its calls.
void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string detail = std::string("ALSA: ") + text;
    if (error)
        detail += std::string(" (") + snd_strerror(error) + ")";
    audioSetFailureDetail(audioOutputFailed, detail.c_str());
}

} // namespace

void AlsaOutput::catchAlsaMessages() { snd_lib_error_set_handler(alsaMessage); }

void AlsaOutput::releaseAlsaMessages() { snd_lib_error_set_handler(nullptr); }

int AlsaOutput::open(unsigned rate) {
    close();
    int error = snd_pcm_open(&m_pcm, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (error < 0) {
        m_pcm = nullptr;
        std::string detail = "ALSA PCM \"" + m_device + "\": " + snd_strerror(error);
        audioSetFailureDetail(audioOutputFailed, detail.c_str());
        return audioOutputFailed;
    }
    error = snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, rate, 1,
                               latencyMicroseconds);
    if (error < 0) {
        std::string detail = "ALSA PCM \"" + m_device + "\" refuses 16-bit stereo at " + std::to_string(rate) +
                             " Hz: " + snd_strerror(error);
        audioSetFailureDetail(audioOutputFailed, detail.c_str());
        close();
        return audioOutputFailed;
    }
    return audioSuccess;
}

void AlsaOutput::close() {
    if (!m_pcm)
        return;
    snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
}

int AlsaOutput::write(const std::int16_t* frames, std::uint32_t count) {
    while (count > 0 && m_pcm) {
        snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, frames, count);
        if (written < 0) {
            // An underrun or a suspend: recover and go on; anything else ends this block.
            if (snd_pcm_recover(m_pcm, static_cast<int>(written), 1) < 0)
                return audioOutputFailed;
            continue;
        }
        frames += 2 * written;
        count -= static_cast<std::uint32_t>(written);
    }
    return audioSuccess;
}
