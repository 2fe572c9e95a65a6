/*
 * Passes playback commands and settings from the editor to the voices of one wave, left side
 * first, then right. Actions go through forEachSound, which does nothing without a wave, and each
 * checks for the voice or sample it needs. Changes to loop or direction are written to the sounds
 * first and reach the voices through attachAgain. The wave is held by plain pointer and not owned,
 * so it must outlive its use here.
 */
#include "audio/WaveVoices.hpp"

template <typename Action>
void WaveVoices::forEachSound(Action action) const {
    if (!m_wave) return;
    for (IWaveSound* sound : {m_wave->left.get(), m_wave->right.get()})
        if (sound) action(*sound);
}

void WaveVoices::play() const {
    // Must stay in scope across both audioPlay calls, since it groups them so that the two sides
    // start together.
    AudioCommandBatch together;
    forEachSound([](IWaveSound& sound) {
        if (sound.hasVoice()) audioPlay(sound.voice());
    });
}

void WaveVoices::stop() const {
    forEachSound([](IWaveSound& sound) {
        if (sound.hasVoice()) audioStop(sound.voice());
    });
}

void WaveVoices::setPosition(std::uint32_t position) const {
    forEachSound([position](IWaveSound& sound) {
        if (sound.hasVoice()) audioSetPosition(sound.voice(), position);
    });
}

void WaveVoices::rewind() const {
    // The stop comes first so that the position is set on voices that are no longer moving; they
    // stay stopped afterwards.
    stop();
    setPosition(0);
}

void WaveVoices::playFrom(int position) const {
    stop();
    // Without the test, -1 would convert to 4294967295 instead of the start.
    setPosition(position < 0 ? 0u : static_cast<std::uint32_t>(position));
    play();
}

int WaveVoices::volume() const {
    int volume = 0;
    // Only the left side is asked: if it has no voice the result is 0, even when the right side
    // has one. pan() and frequency() work the same way.
    if (m_wave && m_wave->left && m_wave->left->hasVoice())
        audioGetVolume(m_wave->left->voice(), volume);
    return volume;
}

int WaveVoices::pan() const {
    int pan = 0;
    if (m_wave && m_wave->left && m_wave->left->hasVoice()) audioGetPan(m_wave->left->voice(), pan);
    return pan;
}

std::uint32_t WaveVoices::frequency() const {
    std::uint32_t hertz = 0;
    if (m_wave && m_wave->left && m_wave->left->hasVoice())
        audioGetFrequency(m_wave->left->voice(), hertz);
    return hertz;
}

void WaveVoices::setVolume(int volume) const {
    forEachSound([volume](IWaveSound& sound) {
        if (sound.hasVoice()) audioSetVolume(sound.voice(), volume);
    });
}

void WaveVoices::setPan(int pan) const {
    forEachSound([pan](IWaveSound& sound) {
        if (sound.hasVoice()) audioSetPan(sound.voice(), pan);
    });
}

void WaveVoices::setFrequency(std::uint32_t hertz) const {
    forEachSound([hertz](IWaveSound& sound) {
        if (sound.hasVoice()) audioSetFrequency(sound.voice(), hertz);
    });
}

void WaveVoices::setLoopStart(std::uint32_t bytes) const {
    forEachSound([bytes](IWaveSound& sound) {
        if (sound.sample()) sound.sample()->loopStart = bytes;
    });
    // Comes after both samples are written, so that the attach hands over the new loop start.
    attachAgain();
}

void WaveVoices::setLoopEnd(std::uint32_t bytes) const {
    forEachSound([bytes](IWaveSound& sound) {
        if (sound.sample()) sound.sample()->loopEnd = bytes;
    });
    attachAgain();
}

void WaveVoices::setLoop(bool on) const {
    forEachSound([on](IWaveSound& sound) { sound.setLoop(on); });
    attachAgain();
}

void WaveVoices::setReverse(bool on) const {
    forEachSound([on](IWaveSound& sound) { sound.setReverse(on); });
    attachAgain();
}

void WaveVoices::attachAgain() const {
    forEachSound([](IWaveSound& sound) {
        const SampleStruct* sample = sound.sample();
        // A sample that has a length but no data is passed over, while an empty one is attached
        // even though its data is null.
        if (sound.hasVoice() && sample && (sample->data || sample->length == 0))
            audioAttach(sound.voice(), sound.sample());
    });
}
