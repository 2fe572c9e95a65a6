/*
 * Turns a setting string into a backend object with a line saying why it was picked, or into an
 * error result with no backend. The shorter overloads only supply the environment's value and the
 * machine's probes; the decision is made in the overload that takes both.
 */
#include "platform/rtmidi/RtMidiBackendChoice.hpp"

#include "platform/rtmidi/RtMidiAlsaBackend.hpp"
#include "platform/rtmidi/RtMidiJackBackend.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/sound/IJackClient.hpp"

#include <cstdlib>
#include <string_view>

RtMidiBackendProbes rtmidiMachineProbes() {
    // The checks are wrapped, not run, here: a setting that names a backend never touches JACK or
    // ALSA to decide.
    return {[] { return jackServerAnswers(); }, [] { return rtmidiAlsaSequencerOpens(); }};
}

RtMidiBackendChoice rtmidiChooseBackend(const char* setting) {
    return rtmidiChooseBackend(setting, rtmidiMachineProbes());
}

RtMidiBackendChoice rtmidiChooseBackend(const char* setting, const RtMidiBackendProbes& probes) {
    RtMidiBackendChoice choice;
    // A string_view must not be built from a null pointer, so unset becomes empty, and a variable
    // set to nothing counts as unset.
    const std::string_view name = setting != nullptr ? setting : "";
    if (name.empty()) {
        // Calling an empty std::function throws, so a missing probe counts as a no. When JACK
        // answers, the ALSA probe is not run.
        if (probes.jackAnswers && probes.jackAnswers()) {
            choice.backend = std::make_unique<RtMidiJackBackend>();
            choice.description = "jack (KESTRUNE_MIDI not set, a JACK server answers)";
        } else if (probes.alsaSequencerOpens && probes.alsaSequencerOpens()) {
            choice.backend = std::make_unique<RtMidiAlsaBackend>();
            choice.description = "alsa (KESTRUNE_MIDI not set, no JACK server answers)";
        } else {
            choice.backend = std::make_unique<RtMidiVirtualBackend>();
            choice.description =
                "virtual (KESTRUNE_MIDI not set, no JACK server answers and the ALSA sequencer "
                "does not open)";
        }
    } else if (name == "virtual") {
        choice.backend = std::make_unique<RtMidiVirtualBackend>();
        choice.description = "virtual";
    } else if (name == "jack") {
        choice.backend = std::make_unique<RtMidiJackBackend>();
        choice.description = "jack";
    } else if (name == "alsa") {
        choice.backend = std::make_unique<RtMidiAlsaBackend>();
        choice.description = "alsa";
    } else if (name == "none") {
        choice.result = RtMidiResult::noDevices;
        choice.description = "none: MIDI switched off by KESTRUNE_MIDI=none";
    } else {
        // Names match exactly, so "JACK" in capitals ends up here, with `backend` left null.
        choice.result = RtMidiResult::noBackend;
        choice.description = "KESTRUNE_MIDI=" + std::string(name) +
                             ": unknown backend (use jack, alsa, virtual or none)";
    }
    return choice;
}

RtMidiBackendChoice rtmidiChooseBackendFromEnvironment() {
    return rtmidiChooseBackend(std::getenv("KESTRUNE_MIDI"));
}
