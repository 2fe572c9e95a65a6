#pragma once
// The mixer thread's side of one voice: the sample it plays, where it is, and how loud on
// which side. Touched only by whichever thread renders (the mixer thread, or the puller of
// the offline output).

#include <cstdint>

#include "platform/audiodev/AudioCommand.hpp"

class SampleBuffer;

class MixerVoice {
  public:
    // The command applies to this voice; a buffer it no longer holds is returned to the
    // caller, which hands it back to a control thread.
    SampleBuffer* apply(const AudioCommand& command, unsigned outputRate);

    // Adds this voice's frames to both sides; true when a play ended here (the caller reports
    // generation()).
    bool render(float* left, float* right, std::uint32_t count);

    std::uint32_t handle() const { return m_handle; }
    std::uint32_t generation() const { return m_generation; }
    bool playing() const { return m_playing; }
    SampleBuffer* takeBuffer();

  private:
    template <bool Wide>
    void mixRun(float* left, float* right, std::uint32_t count);
    template <bool Wide>
    void mixLastFrame(float* left, float* right);
    template <bool Wide>
    void mixRampFrame(float* left, float* right, bool inner);
    // ramp: a playing voice glides to the new gains over gainRampMs instead of jumping.
    void updateGains(bool ramp = false);
    void snapGains();
    void updateStep(unsigned outputRate);
    void setLoop(bool loop, std::uint32_t start, std::uint32_t end);
    bool wrapOrFinish();

    std::uint32_t m_handle = 0;
    SampleBuffer* m_buffer = nullptr;
    const unsigned char* m_bytes = nullptr;
    std::uint32_t m_frames = 0;
    bool m_wide = false;
    bool m_loop = false;
    std::uint32_t m_loopStart = 0;
    std::uint32_t m_loopEnd = 0;
    bool m_playing = false;
    std::uint32_t m_generation = 0;
    std::uint64_t m_position = 0;  // frames, 32.32 fixed point
    std::uint64_t m_step = 0;      // frames per output frame, 32.32
    std::uint32_t m_frequency = 0;
    int m_volume = 64;
    int m_pan = 128;
    float m_gainLeft = 0;  // the gains in use; equal to the targets outside a ramp
    float m_gainRight = 0;
    float m_targetLeft = 0;
    float m_targetRight = 0;
    float m_rampStepLeft = 0;  // per output frame
    float m_rampStepRight = 0;
    std::uint32_t m_rampFrames = 0;  // frames left of the ramp
    std::uint32_t m_rampLength = 0;  // frames of a whole ramp at the output rate
};

// A volume or pan change reaches its new gain over this time, so that it does not click.
constexpr unsigned gainRampMs = 5;
