#pragma once
// The backend that KESTRUNE_MIDI names: virtual, jack, alsa or none. Without the
// variable the virtual backend is used until the JACK and ALSA backends exist.

#include "platform/rtmidi/RtMidiBackend.hpp"

#include <memory>
#include <string>

struct RtMidiBackendChoice {
    std::unique_ptr<RtMidiBackend> backend;  // none when `result` is not 0
    int result = 0;
    std::string description;  // what was chosen, or why nothing was
};

// `setting` is the variable's value, or null when it is not set.
RtMidiBackendChoice rtmidiChooseBackend(const char* setting);
RtMidiBackendChoice rtmidiChooseBackendFromEnvironment();
