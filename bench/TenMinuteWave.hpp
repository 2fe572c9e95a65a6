#pragma once
// Ten minutes of 44.1 kHz 16-bit stereo, left and right sines of their own pitch, on the
// offline output: the wave the wave-editor benchmarks work on.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/AudioDevice.hpp"

namespace tenminutewave {

constexpr std::uint32_t rate = 44100;
constexpr std::uint32_t frames = 10 * 60 * rate;

inline std::vector<unsigned char> sineBytes(double step) {
    std::vector<unsigned char> bytes(2 * static_cast<std::size_t>(frames));
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto value =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::sin(i * step) * 12000));
        bytes[2 * i] = static_cast<unsigned char>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(value >> 8);
    }
    return bytes;
}

// The audio library up on the offline output for the benchmark's lifetime.
struct OfflineAudio {
    OfflineAudio() {
        setenv("KESTRUNE_AUDIO", "offline", 1);
        audioStartup();
        audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate});
        audioReserveVoices(audioMaximumVoices);
        reservedAudioVoices = audioMaximumVoices;
        freeAudioVoices = audioMaximumVoices;
    }
    ~OfflineAudio() {
        reservedAudioVoices = 0;
        freeAudioVoices = 0;
        audioShutdown();
    }
};

// Both channels filled; `flags` are the samples' own (16 bit, with or without stereo).
inline void fillWave(WaveStruct& wave, std::uint16_t flags) {
    wave.right = std::make_unique<IWaveSound>();
    const auto left = sineBytes(0.01), right = sineBytes(0.013);
    wave.left->takeSamples(left.data(), static_cast<std::uint32_t>(left.size()), rate, flags,
                           IWaveSound::panLeft);
    wave.right->takeSamples(right.data(), static_cast<std::uint32_t>(right.size()), rate, flags,
                            IWaveSound::panRight);
}

}  // namespace tenminutewave
