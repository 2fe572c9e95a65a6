#pragma once
// An output without a device: whoever wants frames (a test) pulls them through
// audioRenderOffline. Voices advance only as frames are pulled.

#include "platform/audiodev/AudioOutput.hpp"

class OfflineOutput : public AudioOutput {
  public:
    const char* name() const override { return "offline"; }
    int open(unsigned rate) override { return 0; }
    void close() override { m_source = nullptr; }
    bool pullsFrames() const override { return true; }
    void attachSource(AudioFrameSource* source) override { m_source = source; }
    AudioFrameSource* source() const { return m_source; }

  private:
    AudioFrameSource* m_source = nullptr;
};
