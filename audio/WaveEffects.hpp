#pragma once
// The Effects menu's functions over one channel's samples. The selection is the sample
// range [start, end], start not greater than end; indexes at or past the channel's end
// are not touched. Every new value is clamped to 16 bits.

#include <cstdint>

#include "audio/WaveEditBuffer.hpp"

struct DelayParameters {
    int repeats;
    int decay;           // percent kept by each repeat
    int spacingMs;       // between repeats
    int initialDelayMs;  // before the first
    bool extend;         // the wave grows when the echoes reach past its end
};

inline constexpr DelayParameters echoParameters{8, 60, 125, 60, false};
inline constexpr DelayParameters pongParameters{20, 80, 12, 12, true};
inline constexpr DelayParameters robotzParameters{20, 80, 12, 12, false};

inline constexpr int volumeMinimumPercent = 10;
inline constexpr int volumeMaximumPercent = 500;

void fadeIn(WaveSamples& channel, long long start, long long end);
void fadeOut(WaveSamples& channel, long long start, long long end);
void changeVolume(WaveSamples& channel, int percent, long long start, long long end);
// Every selected sample twice in a row.
void stretch(WaveSamples& channel, long long start, long long end);
// rate is the left voice's playback frequency in Hz (IWaveEditBuffer::playbackRate); a
// rate of 0 changes nothing.
void delayEffect(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                 const DelayParameters& parameters);
