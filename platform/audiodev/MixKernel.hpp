#pragma once
// The inner loop of the mixer: one voice's run of frames added to both sides, with linear
// interpolation in integers (15-bit fraction). Values come out 32768 times the sample, so
// the gains carry 1/32768. The caller guarantees that frame index + 1 of every step lies
// inside the sample; the sample buffer keeps 4 spare bytes after its end for wide reads.

#include <cstdint>

struct MixRunStruct {
    const unsigned char* bytes;
    std::uint64_t position;  // 32.32 frames; advanced by the run
    std::uint64_t step;      // 32.32 frames per output frame
    float gainLeft;          // already scaled by 1/32768
    float gainRight;
};

// Picks the widest loop the processor has (AVX2 where present).
void mixRun16(MixRunStruct& run, float* left, float* right, std::uint32_t count);
void mixRun8(MixRunStruct& run, float* left, float* right, std::uint32_t count);

// One frame, the scalar way; also the tail of the vector loops.
template <bool Wide>
inline std::int32_t interpolatedSample(const unsigned char* bytes, std::uint64_t position) {
    const auto index = static_cast<std::uint32_t>(position >> 32);
    const auto fraction = static_cast<std::int32_t>(static_cast<std::uint32_t>(position) >> 17);
    std::int32_t a, b;
    if constexpr (Wide) {
        a = static_cast<std::int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
        b = static_cast<std::int16_t>(bytes[2 * index + 2] | (bytes[2 * index + 3] << 8));
    } else {
        a = static_cast<signed char>(bytes[index]);
        b = static_cast<signed char>(bytes[index + 1]);
    }
    return a * (32768 - fraction) + b * fraction;
}
