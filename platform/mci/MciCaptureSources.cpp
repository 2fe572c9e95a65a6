/*
 * Turns a source name into a capture source that the caller then owns. The environment is read
 * afresh on each choice, and the chosen name selects either a source class built here or a maker
 * from a table that other code fills. That table is the shared state of these functions and is
 * touched only under its mutex.
 */
#include "platform/mci/MciCaptureSources.hpp"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/mci/IMciAlsaSource.hpp"
#include "platform/mci/IMciJackSource.hpp"
#include "platform/mci/IMciTestSource.hpp"
#include "platform/mci/MciResult.hpp"
#include "platform/sound/IJackClient.hpp"

namespace {

constexpr std::string_view kAlsaPrefix = "alsa:";
constexpr std::string_view kPacedTest = "test:paced";

std::mutex g_makersMutex;
std::map<std::string, MciCaptureSourceMaker> g_makers;  // guarded by g_makersMutex

// An unset variable and one set to nothing both give an empty string, so callers treat them alike.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

MciCaptureSourceMaker registeredMaker(const std::string& name) {
    // The maker is returned as a copy, so it runs after the lock is released: a slow maker holds
    // up no other thread, and one that registers a source itself cannot deadlock.
    std::lock_guard lock(g_makersMutex);
    auto found = g_makers.find(name);
    return found == g_makers.end() ? nullptr : found->second;
}

}  // namespace

void mciRegisterCaptureSource(const std::string& name, MciCaptureSourceMaker maker) {
    std::lock_guard lock(g_makersMutex);
    g_makers[name] = std::move(maker);
}

std::string mciChosenCaptureSource() {
    std::string input = environment("KESTRUNE_AUDIO_IN");
    if (!input.empty()) return input;
    std::string output = environment("KESTRUNE_AUDIO");
    if (output == "offline" || output == "null") return "test";
    if (!output.empty()) return output;
    return jackServerAnswers() ? "jack" : "alsa";
}

unsigned long mciMakeCaptureSource(const std::string& name,
                                   std::unique_ptr<IMciCaptureSource>& source) {
    source.reset();
    if (name == "test" || name == kPacedTest) {
        MciTestSignalStruct signal = mciTestSignal();
        signal.paced = signal.paced || name == kPacedTest;
        source = std::make_unique<IMciTestSource>(signal);
    } else if (name == "alsa") {
        source = std::make_unique<IMciAlsaSource>();
    } else if (name.starts_with(kAlsaPrefix) && name.size() > kAlsaPrefix.size()) {
        // "alsa:hw:1" opens the PCM "hw:1". A bare "alsa:" names no PCM and falls through to the
        // registered makers.
        source = std::make_unique<IMciAlsaSource>(name.substr(kAlsaPrefix.size()));
    } else if (MciCaptureSourceMaker maker = registeredMaker(name)) {
        source = maker();
    } else if (name == "jack") {
        // Tested after the registered makers, so that a registered "jack" takes the place of this
        // one.
        source = mciMakeJackSource();
    }
    // Without KESTRUNE_AUDIO_IN or KESTRUNE_AUDIO, no JACK server means ALSA.
    if (!source && name == "jack" && environment("KESTRUNE_AUDIO_IN").empty() &&
        environment("KESTRUNE_AUDIO").empty())
        source = std::make_unique<IMciAlsaSource>();
    if (source) return mciSuccess;
    mciSetErrorDetail(mciSourceUnavailable, "capture source \"" + name + "\"");
    return mciSourceUnavailable;
}
