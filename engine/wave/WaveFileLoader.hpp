#pragma once
// Loading a RIFF WAVE file into the sounds of a WaveStruct: a mono file gives the left
// sound in the middle, a stereo file a left and a right sound panned hard to each side.

#include <cstddef>
#include <cstdint>
#include <vector>

struct WaveStruct;

enum WaveLoadResult : int {
    waveLoadSuccess = 0,
    waveLoadNoMemory = 8,
    waveLoadNotOpened = 10,
    // Not a RIFF WAVE file, not PCM, no data, or a format the library cannot play.
    waveLoadNotWave = 11,
};

// A WaveLoadResult. The left sound exists afterwards whatever the result.
int loadWaveFile(WaveStruct* wave, const char* path);

// Splits interleaved stereo frames of 1- or 2-byte samples into the two channels; a
// partial frame at the end is left out.
void splitStereoFrames(const unsigned char* frames, std::size_t size, int bytesPerSample,
                       std::vector<unsigned char>& left, std::vector<unsigned char>& right);
