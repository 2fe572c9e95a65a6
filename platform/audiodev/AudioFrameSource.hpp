#pragma once
// What an output pulls its frames from (the offline output, and the JACK output from its
// process callback). One thread at a time renders; it must not block or allocate there.

#include <cstdint>

class AudioFrameSource {
  public:
    virtual ~AudioFrameSource() = default;
    // Fills both sides with count frames, full scale +-1.
    virtual void renderFrames(float* left, float* right, std::uint32_t count) = 0;
    // The same for frames whose times are known: the first at firstFrameNs (steady clock),
    // all count of them lasting spanNs.
    virtual void renderFramesAt(float* left, float* right, std::uint32_t count,
                                std::int64_t firstFrameNs, std::int64_t spanNs) {
        renderFrames(left, right, count);
    }
};
