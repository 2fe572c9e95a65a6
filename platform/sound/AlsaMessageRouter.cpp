/*
 * Turns each ALSA error report into one line of text and stores it through the shared sound
 * messages, where a caller collects it after a failed call.
 */
#include "platform/sound/AlsaMessageRouter.hpp"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/sound/SoundMessages.hpp"

namespace {

// Called by ALSA on any thread that is inside one of its calls.
void alsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 255 characters and still ends in a null.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = text;
    if (error) message += std::string(" (") + snd_strerror(error) + ")";
    soundKeepMessage("ALSA", message.c_str());
}

std::once_flag routed;

}  // namespace

void alsaRouteMessages() {
    std::call_once(routed, [] { snd_lib_error_set_handler(alsaMessage); });
}

std::string alsaTakeMessages() {
    return soundTakeMessages();
}
