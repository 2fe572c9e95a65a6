#pragma once
// The wave image that a carrier of the "KAud" chunk holds, all numbers big-endian:
// "RIFF", 8, "WAVE", "fmt ", 8, format 1, channels, rate (32 bits), 8, frame size, bits,
// "data", data size, the samples as held in memory (8-bit signed, 16-bit little-endian;
// stereo frame by frame, left first), then the wave's file name without a terminator.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/IString.hpp"

struct WaveStruct;

struct WaveImageStruct {
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t rate = 0;
    // Whole frames of the samples, still interleaved.
    std::vector<unsigned char> samples;
    std::string fileName;
};

inline constexpr std::size_t kWaveImageHeaderSize = 44;

// The image of a loaded wave; empty when the wave has no samples to write.
std::vector<unsigned char> encodeWaveImage(const WaveStruct& wave);
// Checks every field against the bytes that remain; false with problem set when the
// image cannot be a wave the program wrote.
bool decodeWaveImage(const std::vector<unsigned char>& image, WaveImageStruct& wave,
                     IString& problem);
