#pragma once
// The ALSA PCM output (16-bit stereo interleaved, about 40 ms of buffer). ALSA's own
// messages go through the process's router into the library's failure text, not stderr.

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

  private:
    int fail(const std::string& what, int error);

    std::string m_device;
    _snd_pcm* m_pcm =
        nullptr;  // opened and closed on the control thread, written by the mixer thread between
};
