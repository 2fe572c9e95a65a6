#pragma once
// The Create Waves functions: each overwrites samples [start, end) of a channel with a wave
// whose frequency sweeps linearly from startHz to endHz. rate is the left voice's playback
// frequency (IWaveEditBuffer::playbackRate); a rate of 0 generates nothing.

#include <cstdint>

#include "audio/WaveEditBuffer.hpp"

inline constexpr double generatorMinimumHz = 8;
inline constexpr double generatorMaximumHz = 4000;
inline constexpr double sineAmplitude = 32000;
inline constexpr double otherWaveAmplitude = 30000;

void createSine(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                double startHz, double endHz);
void createSquare(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                  double startHz, double endHz);
void createSaw(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
               double startHz, double endHz);
void createTriangle(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                    double startHz, double endHz);
