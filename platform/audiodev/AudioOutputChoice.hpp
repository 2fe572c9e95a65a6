#pragma once
// The output that KESTRUNE_AUDIO names ("null", "offline", "alsa", "jack"), opened at the
// rate; "none" opens nothing and fails with audioOutputSwitchedOff. Without it: JACK when a server
// answers (none is ever started), else ALSA when its PCM opens, else null. KESTRUNE_AUDIO_PCM names
// the ALSA PCM ("default" without it).

#include <memory>

#include "platform/audiodev/AudioOutput.hpp"

std::unique_ptr<AudioOutput> openChosenAudioOutput(unsigned rate, int& result);
