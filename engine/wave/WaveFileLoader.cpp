#include "engine/wave/WaveFileLoader.hpp"

#include <cstring>
#include <memory>
#include <new>

#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/WaveFileReader.hpp"

namespace {

int loadResultOf(int readResult) {
    switch (readResult) {
        case audioSuccess:
            return waveLoadSuccess;
        case audioFileNotOpened:
            return waveLoadNotOpened;
        case audioNoMemory:
            return waveLoadNoMemory;
        default:
            return waveLoadNotWave;
    }
}

// Stored 8-bit data is unsigned; the library plays signed bytes.
void makeSigned(std::vector<unsigned char>& bytes) {
    for (unsigned char& byte : bytes) byte ^= 0x80u;
}

void fillSound(IWaveSound& sound, const std::vector<unsigned char>& data,
               const WaveFileStruct& file, std::uint16_t flags, int pan, const char* path) {
    sound.setFileName(path);
    if (data.empty()) return;
    sound.takeSamples(data.data(), static_cast<std::uint32_t>(data.size()),
                      static_cast<std::uint16_t>(file.rate), flags, pan);
}

}  // namespace

void splitStereoFrames(const unsigned char* frames, std::size_t size, int bytesPerSample,
                       std::vector<unsigned char>& left, std::vector<unsigned char>& right) {
    const std::size_t width = bytesPerSample == 2 ? 2 : 1;
    const std::size_t count = size / (2 * width);
    left.resize(count * width);
    right.resize(count * width);
    for (std::size_t frame = 0; frame < count; ++frame) {
        const unsigned char* at = frames + frame * 2 * width;
        std::memcpy(&left[frame * width], at, width);
        std::memcpy(&right[frame * width], at + width, width);
    }
}

int loadWaveFile(WaveStruct* wave, const char* path) {
    if (!wave) return waveLoadNoMemory;
    if (!wave->left || wave->left->sample()) wave->left = std::make_unique<IWaveSound>();
    wave->right.reset();
    WaveFileStruct file;
    // The reader refuses what the library cannot play (fmt chunk shorter than 16 bytes or
    // missing, 24- or 32-bit samples, more than two channels, rates above 65535 Hz) and
    // keeps the whole frames of a data chunk cut short.
    const int read = readWaveFile(path ? path : "", file);
    if (read != audioSuccess) return loadResultOf(read);
    const bool wide = file.bitsPerSample == 16;
    const bool stereo = file.channels == 2;
    const std::uint16_t flags =
        static_cast<std::uint16_t>((wide ? sampleFlag16Bit : 0) | (stereo ? sampleFlagStereo : 0));
    try {
        if (!stereo) {
            if (!wide) makeSigned(file.data);
            fillSound(*wave->left, file.data, file, flags, IWaveSound::panMiddle, path);
            return waveLoadSuccess;
        }
        std::vector<unsigned char> left, right;
        splitStereoFrames(file.data.data(), file.data.size(), wide ? 2 : 1, left, right);
        file.data = {};
        if (!wide) {
            makeSigned(left);
            makeSigned(right);
        }
        wave->right = std::make_unique<IWaveSound>();
        fillSound(*wave->left, left, file, flags, IWaveSound::panLeft, path);
        fillSound(*wave->right, right, file, flags, IWaveSound::panRight, path);
    } catch (const std::bad_alloc&) {
        return waveLoadNoMemory;
    }
    return waveLoadSuccess;
}
