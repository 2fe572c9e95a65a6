#pragma once
// ALSA has one message handler for the whole process. Every platform library that calls
// ALSA installs ours through this (the first call does it, later ones nothing), and reads
// what ALSA said with alsaTakeMessages after a failed call.

#include <string>

void alsaRouteMessages();

// The ALSA messages of this thread since the last take, joined; clears them.
std::string alsaTakeMessages();
