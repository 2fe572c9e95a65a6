#pragma once
// The two channels of one loaded wave; right stays empty for a mono wave. The record owns
// its sounds: deleting it stops their voices and gives their samples back.

#include <memory>

#include "engine/wave/IWaveSound.hpp"

struct WaveStruct {
    // A new default left sound (it takes a voice) and no right sound.
    WaveStruct() : left(std::make_unique<IWaveSound>()) {}
    struct Empty {};
    // Both channels empty, for a loader that makes them.
    explicit WaveStruct(Empty) {}

    bool isStereo() const { return right != nullptr; }

    std::unique_ptr<IWaveSound> left;
    std::unique_ptr<IWaveSound> right;
};
