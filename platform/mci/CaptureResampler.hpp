#pragma once
// Converts captured float frames from the server's rate to the take's through a band-limited
// (sinc) filter, so what lies above the take's half rate is removed rather than folded back
// into the take. It may take its time: the capture thread calls it, never a JACK callback.

#include <cstddef>
#include <string>

struct SRC_STATE_tag;

class CaptureResampler {
  public:
    CaptureResampler(unsigned fromRate, unsigned toRate, unsigned channels);
    ~CaptureResampler();
    CaptureResampler(const CaptureResampler&) = delete;
    CaptureResampler& operator=(const CaptureResampler&) = delete;

    // Empty when the converter is ready, else why not.
    const std::string& problem() const { return m_problem; }

    // Interleaved frames in, at most outFrames out; returns the frames written and sets
    // consumed to the input frames taken (the rest must be offered again).
    std::size_t convert(const float* in, std::size_t inFrames, float* out, std::size_t outFrames,
                        std::size_t& consumed);
    // Forgets the frames of the last take still inside the filter.
    void reset();

  private:
    SRC_STATE_tag* m_state = nullptr;
    double m_ratio;
    std::string m_problem;
};
