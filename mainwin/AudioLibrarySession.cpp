/*
 * Brings the audio library up in a fixed order: two start-ups, the output set-up, then the voice
 * reservation. The first step that does not succeed ends the sequence through one common failure
 * path, which records the result and its text. Start-ups already made stay counted after a
 * failure, so the destructor can balance them.
 */
#include "mainwin/AudioLibrarySession.hpp"

#include "engine/wave/IWaveSound.hpp"
#include "platform/audiodev/AudioDevice.hpp"

AudioLibrarySession::~AudioLibrarySession() {
    reservedAudioVoices = 0;
    freeAudioVoices = 0;
    for (; m_startups > 0; --m_startups) audioShutdown();
}

bool AudioLibrarySession::failed(int result, IString& problem) {
    m_control.result = result;
    audioResultText(result, m_control.text, ISoundControl::textSize + 1);
    problem = m_control.text;
    reservedAudioVoices = 0;
    freeAudioVoices = 0;
    m_on = false;
    return false;
}

bool AudioLibrarySession::start(IString& problem) {
    problem = "";
    // The library nests its start-ups; the program calls it twice.
    for (int i = 0; i < 2; ++i) {
        int result = audioStartup();
        // Kept apart because later steps overwrite the general result.
        if (i == 0) m_control.startupResult = result;
        if (result != audioSuccess) return failed(result, problem);
        // Counted after success, so a failed start-up is not shut down later.
        ++m_startups;
    }
    AudioOutputStruct setup{audioDefaultDevice, audioFormat16BitStereo, audioOutputRate};
    m_control.result = audioSetupOutput(setup);
    if (m_control.result != audioSuccess) return failed(m_control.result, problem);
    m_control.result = audioReserveVoices(audioMaximumVoices);
    if (m_control.result != audioSuccess) return failed(m_control.result, problem);
    reservedAudioVoices = audioMaximumVoices;
    freeAudioVoices = audioMaximumVoices;
    m_on = true;
    return true;
}
