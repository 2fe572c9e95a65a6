/*
 * Turns a command message into device calls on one slot's voices: data2 picks the slot, data1 the
 * letter, data3 the volume. executeAt runs the same execute inside a timed batch, while
 * anyWavePlaying and stopAll walk the whole table. Without a table nothing is sent and nothing
 * counts as playing.
 */
#include "engine/core/WaveSlotAudioSink.hpp"

#include <algorithm>

#include "engine/core/ClockInstants.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "sequence/AudioCommands.hpp"
#include "sequence/WaveSlotTable.hpp"

// Play, stop and volume need a voice and a sample; loop and reverse go to the wave object, so they
// ask for the sample alone.
bool WaveSlotAudioSink::usable(const IWaveSound* sound) {
    return sound && sound->hasVoice() && sound->sample();
}

void WaveSlotAudioSink::execute(const MidiMessageStruct& command) {
    if (!m_slots) return;
    WaveStruct* wave = m_slots->wave(command.data2);
    if (!wave) return;
    IWaveSound* channels[2] = {wave->left.get(), wave->right.get()};
    const char letter = static_cast<char>(command.data1);
    if (letter == kAudioLetterPlay) {
        AudioCommandBatch together;  // both sides of a stereo wave start on one frame
        for (IWaveSound* sound : channels)
            if (usable(sound)) {
                // Stopping and rewinding first makes a slot that still sounds start again from
                // position 0.
                audioStop(sound->voice());
                audioSetPosition(sound->voice(), 0);
                audioPlay(sound->voice());
            }
    } else if (letter == kAudioLetterStop) {
        for (IWaveSound* sound : channels)
            if (usable(sound)) audioStop(sound->voice());
    } else if (letter == kAudioLetterVolume) {
        const int volume = std::clamp<int>(command.data3, 0, kAudioVolumeMax);
        for (IWaveSound* sound : channels)
            if (usable(sound)) audioSetVolume(sound->voice(), volume);
    } else if (letter == kAudioLetterLoop && channels[0]) {
        // The left flag is read before either side changes, and both get its opposite: left 0 and
        // right 1 both end up on.
        const bool on = channels[0]->loopFlag() == 0;
        for (IWaveSound* sound : channels)
            if (sound && sound->sample()) sound->setLoop(on);
    } else if (letter == kAudioLetterReverse && channels[0]) {
        const bool on = channels[0]->reverseFlag() == 0;
        for (IWaveSound* sound : channels)
            if (sound && sound->sample()) sound->setReverse(on);
    }
}

void WaveSlotAudioSink::executeAt(const MidiMessageStruct& command, std::int64_t dueNs) {
    // Must stay in scope until execute returns, since the batch carries the due time for the
    // commands given within it.
    AudioCommandBatch at(steadyNsOfClock(dueNs));
    execute(command);
}

bool WaveSlotAudioSink::anyWavePlaying() {
    if (!m_slots) return false;
    for (int slot = 0; slot < WaveSlotTable::slotCount; ++slot) {
        const WaveStruct* wave = m_slots->wave(slot);
        // The left voice alone answers for a slot; one without it is passed over.
        if (!wave || !wave->left || !wave->left->hasVoice()) continue;
        int state = 0;
        // A query that fails counts as not playing.
        if (audioQueryState(wave->left->voice(), state) == 0 && state == 1) return true;
    }
    return false;
}

void WaveSlotAudioSink::stopAll() {
    if (!m_slots) return;
    for (int slot = 0; slot < WaveSlotTable::slotCount; ++slot) {
        const WaveStruct* wave = m_slots->wave(slot);
        if (!wave) continue;
        for (const IWaveSound* sound : {wave->left.get(), wave->right.get()})
            if (sound && sound->hasVoice()) audioStop(sound->voice());
    }
}
