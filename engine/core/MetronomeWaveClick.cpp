/*
 * Keeps one loaded sound and its voice ready and plays it from the beginning at a click. The
 * constructor sets the voice up once; without a voice or a sample a restart does nothing.
 */
#include "engine/core/MetronomeWaveClick.hpp"

#include "engine/core/ClockInstants.hpp"
#include "engine/wave/IWaveSound.hpp"
#include "platform/audiodev/AudioDevice.hpp"

MetronomeWaveClick::MetronomeWaveClick(const std::string& file)
    : m_file(file), m_sound(std::make_unique<IWaveSound>(file.c_str(), 0)) {
    if (m_sound->result() != 0)
        audioResultText(m_sound->result(), m_sound->textBuffer(),
                        static_cast<int>(IWaveSound::textSize));
    if (!m_sound->hasVoice()) return;
    audioSetVolume(m_sound->voice(), IWaveSound::defaultVolume);
    audioSetPan(m_sound->voice(), 128);
    const SampleStruct* sample = m_sound->sample();
    audioSetFrequency(m_sound->voice(), sample ? sample->rate : 0);
}

// Defined here, where IWaveSound is a complete type, as unique_ptr needs that to delete it.
MetronomeWaveClick::~MetronomeWaveClick() = default;

int MetronomeWaveClick::loadResult() const {
    return m_sound->result();
}

void MetronomeWaveClick::restart() {
    if (!m_sound->hasVoice() || !m_sound->sample()) return;
    const AudioVoice voice = m_sound->voice();
    audioStop(voice);
    audioSetPosition(voice, 0);
    audioPlay(voice);
}

void MetronomeWaveClick::restartAt(std::int64_t dueNs) {
    // Has to stay alive during the restart() call below, whose voice commands it ties to the due
    // time.
    AudioCommandBatch at(steadyNsOfClock(dueNs));
    restart();
}

void MetronomeWaveClick::stop() {
    if (m_sound->hasVoice()) audioStop(m_sound->voice());
}
