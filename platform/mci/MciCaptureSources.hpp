#pragma once
// The choice of capture source for devices opened with mciOpen.
//
// KESTRUNE_AUDIO_IN names it: "test" (the test signal of mciSetTestSignal, a free-running
// 440 Hz tone unless a test sets another), "test:paced" (the same in real time), "alsa" (the
// PCM "default"), "alsa:<pcm>" (another PCM) or "jack" (the program's JACK client).
// Without it the output's choice KESTRUNE_AUDIO decides: "offline" and "null" record the
// test signal, "alsa" and "jack" as above. With neither, JACK when a server answers (none
// is ever started), else ALSA.

#include <functional>
#include <memory>
#include <string>

#include "platform/mci/IMciCaptureSource.hpp"

// Makes a source, or null when it cannot (no server, say). Called on the thread that calls
// mciOpen, never on a real-time thread; it may block briefly (connect to a server).
using MciCaptureSourceMaker = std::function<std::unique_ptr<IMciCaptureSource>()>;

// Adds or replaces a named source ("jack" is built in; a registered one comes first). Any
// thread.
void mciRegisterCaptureSource(const std::string& name, MciCaptureSourceMaker maker);

// The source name the environment chooses ("test", "alsa", "alsa:<pcm>", "jack", ...).
std::string mciChosenCaptureSource();

// Makes the source for name; mciSourceUnavailable (with the name as detail) when none can.
unsigned long mciMakeCaptureSource(const std::string& name,
                                   std::unique_ptr<IMciCaptureSource>& source);
