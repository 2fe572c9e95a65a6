#pragma once
// The output that KESTRUNE_AUDIO names ("null", "offline", "alsa"), opened at the rate.
// Without it: ALSA when its PCM opens, else null. KESTRUNE_AUDIO_PCM names the ALSA PCM
// ("default" without it).

#include <memory>

#include "platform/audiodev/AudioOutput.hpp"

std::unique_ptr<AudioOutput> openChosenAudioOutput(unsigned rate, int& result);
