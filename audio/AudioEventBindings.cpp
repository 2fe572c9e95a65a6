/*
 * Keeps the stored positions of the bound objects equal to their places in the track; live
 * positions start at 1, and 0 marks an object without an event.
 */
#include "audio/AudioEventBindings.hpp"

#include <algorithm>

#include "audio/IAudioEventObject.hpp"

// Either separator counts, whichever comes last: "a/b\kick.wav" gives "kick.wav".
std::string waveObjectText(const std::string& path) {
    const std::size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? path : path.substr(last + 1);
}

void AudioEventBindings::unbind(const IAudioEventObject* object) {
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
}

void AudioEventBindings::inserted(int position, const IAudioEventObject* except) {
    if (position < 1) return;
    for (IAudioEventObject* object : m_objects)
        if (object != except && object->position >= position) ++object->position;
}

// With objects at 2, 3 and 5, removed(3) leaves 2, 0 and 4.
void AudioEventBindings::removed(int position) {
    // Callers pass on a result of 0 when nothing was removed; it must not shift anything.
    if (position < 1) return;
    for (IAudioEventObject* object : m_objects) {
        if (object->position == position)
            object->position = 0;
        else if (object->position > position)
            --object->position;
    }
}
