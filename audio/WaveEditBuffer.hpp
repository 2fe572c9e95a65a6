#pragma once
// The editor's working copy of a wave: one sequence of signed 16-bit samples per channel,
// made for one command and stored back into the wave's samples at its end.
//
// Threads: GUI thread; a voice may be playing the wave while it is stored.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/wave/WaveStruct.hpp"

using WaveSamples = std::vector<std::int16_t>;

// Every computed value passes through this before it is a sample.
std::int16_t clampSample(long long value);

// The channel's sample count: bytes for 8-bit, pairs of bytes for 16-bit (an odd last
// byte is not a sample).
std::uint32_t sampleCountOf(const SampleStruct& sample);

class IWaveEditBuffer {
  public:
    static constexpr std::size_t initialCapacity = 100;

    explicit IWaveEditBuffer(WaveStruct& wave);

    // Writes both sequences back. New data for every channel is allocated and filled
    // before any channel is changed, so a failure leaves the wave as it was: false, with
    // the reason in failureText().
    bool store();
    const std::string& failureText() const { return m_failure; }

    WaveStruct& wave() const { return *m_wave; }
    bool is16Bit() const { return m_16Bit; }
    bool isStereo() const { return m_wave->isStereo(); }
    // The left voice's playback frequency, or the sample's rate when that is 0.
    std::uint32_t playbackRate() const;

    WaveSamples left;
    WaveSamples right;

  private:
    WaveStruct* m_wave;
    bool m_16Bit = false;
    std::string m_failure;
};

// The clipboard becomes the left samples of [start, end]; indexes outside are skipped.
void copyRange(const IWaveEditBuffer& buffer, long long start, long long end,
               WaveSamples& clipboard);
// Removes [start, end); out-of-range ends are limited to the channel.
void deleteRange(WaveSamples& channel, long long start, long long end);
// Puts the clipboard before the sample at position, limited to 0..size (-1 counts as 0).
void insertRange(WaveSamples& channel, const WaveSamples& clipboard, long long position);
