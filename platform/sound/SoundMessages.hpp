#pragma once
// The messages that the sound libraries (ALSA, JACK) give while one of their calls runs.
// They are kept for the thread that made the call, which reads them after the call failed,
// and never reach stderr.

#include <string>

// Called by the libraries' message handlers, on whichever thread is inside a library call.
void soundKeepMessage(const char* library, const char* text);

// This thread's messages since the last take, the first and the last joined; clears them.
std::string soundTakeMessages();
