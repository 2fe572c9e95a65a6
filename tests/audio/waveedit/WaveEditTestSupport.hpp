/*
 * Turns sample values into bytes and loads them into a WaveStruct through takeSamples, so a test
 * needs no wave file. wave16 converts its channels with bytes16 and hands them to waveOf, which
 * creates the right sound only when it has bytes for it. bytesOf reads a sound's stored bytes back
 * for comparison.
 */
#pragma once
// Waves made in memory for the edit tests, on the library's offline output.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/WaveEditBuffer.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"

namespace waveedittest {

using wavetest::Bytes;

inline Bytes bytes16(const WaveSamples& values) {
    Bytes out;
    for (std::int16_t v : values) {
        // Unsigned first, so the mask and shift work on the bit pattern; low byte first: -2
        // becomes 0xFFFE, stored as FE FF.
        const auto u = static_cast<std::uint16_t>(v);
        out.push_back(static_cast<unsigned char>(u & 0xFF));
        out.push_back(static_cast<unsigned char>(u >> 8));
    }
    return out;
}

inline Bytes bytesOf(const IWaveSound& sound) {
    // The sound must already hold a sample, as the pointer is used unchecked; length counts bytes.
    const SampleStruct* s = sound.sample();
    return Bytes(s->data, s->data + s->length);
}

class WaveEditLibrary : public wavetest::WaveLibrary {
  protected:
    // A wave whose channels hold the given bytes; right is empty for a mono wave.
    std::unique_ptr<WaveStruct> waveOf(const Bytes& left, std::uint16_t flags,
                                       const Bytes& right = {}, std::uint16_t rate = 22050) {
        auto wave = std::make_unique<WaveStruct>();
        EXPECT_TRUE(wave->left->takeSamples(left.data(), static_cast<std::uint32_t>(left.size()),
                                            rate, flags, IWaveSound::panLeft));
        if (!right.empty()) {
            wave->right = std::make_unique<IWaveSound>();
            EXPECT_TRUE(wave->right->takeSamples(right.data(),
                                                 static_cast<std::uint32_t>(right.size()), rate,
                                                 flags, IWaveSound::panRight));
        }
        return wave;
    }
    std::unique_ptr<WaveStruct> wave16(const WaveSamples& left, const WaveSamples& right = {},
                                       std::uint16_t rate = 22050) {
        return waveOf(bytes16(left), sampleFlag16Bit, right.empty() ? Bytes{} : bytes16(right),
                      rate);
    }
};

inline WaveSamples ramp(int count, int from = 0) {
    WaveSamples out;
    // The cast narrows to 16 bits, so from + count - 1 must not exceed 32767.
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::int16_t>(from + i));
    return out;
}

}  // namespace waveedittest
