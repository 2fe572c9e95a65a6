#include "platform/rtmidi/RtMidiBackendChoice.hpp"

#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

#include <cstdlib>
#include <string_view>

RtMidiBackendChoice rtmidiChooseBackend(const char* setting)
{
    RtMidiBackendChoice choice;
    const std::string_view name = setting != nullptr ? setting : "";
    if (name.empty() || name == "virtual") {
        choice.backend = std::make_unique<RtMidiVirtualBackend>();
        choice.description = name.empty() ? "virtual (KESTRUNE_MIDI not set)" : "virtual";
    } else if (name == "none") {
        choice.result = RtMidiResult::noDevices;
        choice.description = "none: MIDI switched off by KESTRUNE_MIDI=none";
    } else if (name == "jack" || name == "alsa") {
        choice.result = RtMidiResult::noBackend;
        choice.description = "KESTRUNE_MIDI=" + std::string(name) +
                             ": this backend is not built into this program yet";
    } else {
        choice.result = RtMidiResult::noBackend;
        choice.description = "KESTRUNE_MIDI=" + std::string(name) +
                             ": unknown backend (use virtual, jack, alsa or none)";
    }
    return choice;
}

RtMidiBackendChoice rtmidiChooseBackendFromEnvironment()
{
    return rtmidiChooseBackend(std::getenv("KESTRUNE_MIDI"));
}
