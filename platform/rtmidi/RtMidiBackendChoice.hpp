#pragma once
// The backend that KESTRUNE_MIDI names: jack, alsa, virtual or none. Without the
// variable: JACK when a server answers (none is ever started), else ALSA when its
// sequencer opens, else the virtual backend.

#include "platform/rtmidi/RtMidiBackend.hpp"

#include <functional>
#include <memory>
#include <string>

struct RtMidiBackendChoice {
    std::unique_ptr<RtMidiBackend> backend;  // none when `result` is not 0
    int result = 0;
    std::string description;  // what was chosen, or why nothing was
};

// How the choice without the variable finds out what the machine has; tests give their own.
struct RtMidiBackendProbes {
    std::function<bool()> jackAnswers;
    std::function<bool()> alsaSequencerOpens;
};
RtMidiBackendProbes rtmidiMachineProbes();

// `setting` is the variable's value, or null when it is not set.
RtMidiBackendChoice rtmidiChooseBackend(const char* setting);
RtMidiBackendChoice rtmidiChooseBackend(const char* setting, const RtMidiBackendProbes& probes);
RtMidiBackendChoice rtmidiChooseBackendFromEnvironment();
