#pragma once
// Capture from an ALSA PCM ("default" for the program, "null" in tests). The device's
// capture thread blocks here in short waits, so a stop request is seen within 50 ms.

#include <string>

#include "platform/mci/IMciCaptureSource.hpp"

typedef struct _snd_pcm snd_pcm_t;

class IMciAlsaSource : public IMciCaptureSource {
  public:
    explicit IMciAlsaSource(std::string pcmName = "default");
    ~IMciAlsaSource() override;

    const char* name() const override { return "alsa"; }
    unsigned long open(const MciWaveFormatStruct& format) override;
    unsigned long start() override;
    unsigned long read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                       std::stop_token stop) override;
    void stop() override;
    void close() override;
    bool isRealTime() const override { return true; }

  private:
    unsigned long recover(long error);
    unsigned long fail(unsigned long code, const char* what, long error);

    std::string m_pcmName;
    MciWaveFormatStruct m_format;
    snd_pcm_t* m_pcm = nullptr;
};
