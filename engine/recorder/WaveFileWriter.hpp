#pragma once
// The RIFF WAVE file of a recorded take: a 44-byte PCM header, little-endian, and the
// take's bytes unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/IString.hpp"
#include "platform/mci/MciTypes.hpp"

class WaveFileWriter {
  public:
    static constexpr std::size_t headerSize = 44;

    // The largest take the 32-bit RIFF size can describe.
    static constexpr std::uint64_t maximumDataSize = 0xFFFFFFFFull - 36 - 1;

    // RIFF size D + 36 (+ 1 for the pad byte of an odd D), "fmt " of 16 bytes with format
    // tag 1, channels, rate, bytes per second, block align and bits, then "data" with D.
    static std::array<std::uint8_t, headerSize> header(const MciWaveFormatStruct& format,
                                                       std::uint32_t dataSize);

    // The name a take is saved under: the chosen one, with ".wav" appended unless it ends
    // in ".wav" in any case (the name keeps its case as typed).
    static IString waveFileName(const IString& chosen);

    // Writes the wave file from the take file's bytes, complete or not at all (a temporary
    // file renamed over the path). Throws IAccessError naming the file that failed, or
    // IInvalidRequest for a take too long for a wave file; the path is then untouched.
    static void save(const std::string& path, const MciWaveFormatStruct& format,
                     const std::string& takePath);
};
