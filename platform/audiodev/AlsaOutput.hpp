#pragma once
// The ALSA PCM output (16-bit stereo interleaved, about 40 ms of buffer). ALSA's own
// messages are caught into the library's failure text instead of going to stderr.

#include <string>

#include "platform/audiodev/AudioOutput.hpp"

struct _snd_pcm;

class AlsaOutput : public AudioOutput {
public:
    explicit AlsaOutput(std::string device = "default") : m_device(std::move(device)) {}
    ~AlsaOutput() override { close(); }

    const char* name() const override { return "alsa"; }
    int open(unsigned rate) override;
    void close() override;
    int write(const std::int16_t* frames, std::uint32_t count) override;

    // Routes ALSA's messages to the failure text; called once by the library's start-up.
    static void catchAlsaMessages();
    static void releaseAlsaMessages();

private:
    std::string m_device;
    _snd_pcm* m_pcm = nullptr; // opened and closed on the control thread, written by the mixer thread between
};
