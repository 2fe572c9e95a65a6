/*
 * Picks an output from the environment and returns it already open, or null with the reason in
 * result. A named output is tried alone, and its failure goes back to the caller. Without a name
 * the candidates are tried in turn, each attempt overwriting the result of the one before.
 */
#include "platform/audiodev/AudioOutputChoice.hpp"

#include <cstdlib>
#include <string>

#include "platform/audiodev/AlsaOutput.hpp"
#include "platform/audiodev/AudioResults.hpp"
#include "platform/audiodev/JackOutput.hpp"
#include "platform/audiodev/NullOutput.hpp"
#include "platform/audiodev/OfflineOutput.hpp"
#include "platform/sound/IJackClient.hpp"

namespace {

std::string environment(const char* name) {
    // getenv gives null for an unset variable, which std::string can't be built from; unset and
    // empty thus look the same to the caller.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::unique_ptr<AudioOutput> opened(std::unique_ptr<AudioOutput> output, unsigned rate,
                                    int& result) {
    result = output->open(rate);
    // A failed output is destroyed here, and its code stays in result.
    if (result != audioSuccess) return nullptr;
    return output;
}

}  // namespace

std::unique_ptr<AudioOutput> openChosenAudioOutput(unsigned rate, int& result) {
    std::string choice = environment("KESTRUNE_AUDIO");
    std::string pcm = environment("KESTRUNE_AUDIO_PCM");
    if (pcm.empty()) pcm = "default";
    if (choice == "none") {
        result = audioOutputSwitchedOff;
        return nullptr;
    }
    if (choice == "null") return opened(std::make_unique<NullOutput>(), rate, result);
    if (choice == "offline") return opened(std::make_unique<OfflineOutput>(), rate, result);
    if (choice == "alsa") return opened(std::make_unique<AlsaOutput>(pcm), rate, result);
    if (choice == "jack") return opened(std::make_unique<JackOutput>(), rate, result);
    if (choice.empty()) {
        if (jackServerAnswers()) {
            if (auto jack = opened(std::make_unique<JackOutput>(), rate, result)) return jack;
        }
        if (auto alsa = opened(std::make_unique<AlsaOutput>(pcm), rate, result)) return alsa;
        // The failed attempts may have left a detail text; it is dropped because the null output
        // takes over.
        audioClearFailureDetail();
        return opened(std::make_unique<NullOutput>(), rate, result);
    }
    std::string detail = "\"" + choice + "\" (null, offline, alsa, jack or none)";
    audioSetFailureDetail(audioUnknownOutput, detail.c_str());
    result = audioUnknownOutput;
    return nullptr;
}
