// The settings the windows give the transport.

#include "engine/core/MetronomeWaveClick.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"

// The engine works in microseconds per quarter note: 120 becomes 500000. A bpm of 0 or less is
// ignored, and m_bpm changes only when the engine accepts the tempo.
void IMidiTimerServices::setTempo(int bpm) {
    if (bpm <= 0) return;
    const int tempo = 60000000 / bpm;
    if (!m_engine->setTempo(tempo)) return;
    m_bpm = bpm;
    if (m_engine->isRecording()) {
        // The conductor track is edited with the timer thread parked, because the engine is
        // running during a take.
        EngineGate::Park park(m_engine->gate());
        insertRecordedTempo(tempo);
    }
}

// Calculated from the engine's present tempo, so it can differ from tempoSetting(), which holds
// the last value set here: after a move to a bar with tempo 400000 it gives 150.
int IMidiTimerServices::beatsPerMinute() const {
    const int tempo = m_engine->tempo();
    return tempo > 0 ? 60000000 / tempo : 0;
}

// An invalid meter leaves both the fields and the engine as they were.
void IMidiTimerServices::setMeter(int numerator, int denominator) {
    if (!isValidMeter(numerator, denominator)) return;
    m_numerator = numerator;
    m_denominator = denominator;
    m_engine->setMeter(numerator, denominator);
}

void IMidiTimerServices::meter(int& numerator, int& denominator) const {
    numerator = m_numerator;
    denominator = m_denominator;
}

void IMidiTimerServices::setDivision(int ticks) {
    m_engine->setDivision(ticks);
}
void IMidiTimerServices::setTimerInterval(int ms) {
    m_engine->setInterval(ms);
}
void IMidiTimerServices::setEcho(bool on) {
    m_engine->setEcho(on);
}
void IMidiTimerServices::setEndlessLoop(int on) {
    m_engine->setEndlessLoop(on != 0);
}
void IMidiTimerServices::enableThru(int on) {
    m_engine->setThru(on > 0);
}

void IMidiTimerServices::setThruOverride(int channel, unsigned velocity) {
    // Velocities above 127, the highest MIDI data value, are held there: 200 becomes 127.
    m_engine->thruFilter().setOverride(channel, velocity > 127u ? 127 : static_cast<int>(velocity));
}

// Positions count from 1; 0, a negative number or one past the last track leaves no record track,
// in the engine as well.
void IMidiTimerServices::setRecordTrack(int position) {
    IMidiTrack* track = nullptr;
    if (position > 0 && m_sequence &&
        static_cast<std::size_t>(position) <= m_sequence->numberOfElements())
        track = m_sequence->elementAtPosition(static_cast<std::size_t>(position));
    m_recordTrack = track;
    m_engine->setRecordTrack(track);
}

void IMidiTimerServices::setCountoff(int beats) {
    m_countOffBeats = beats > 0 ? beats : 0;
    // Playing and recording overwrite this engine value at their start, according to the modes
    // from setCountoffModes.
    m_engine->setCountOffBeats(m_countOffBeats);
}

void IMidiTimerServices::setCountoffModes(int onPlay, int onRecord) {
    m_countOffOnPlay = onPlay != 0;
    m_countOffOnRecord = onRecord != 0;
}

void IMidiTimerServices::enableMetronome(bool on) {
    m_engine->metronome().enable(on);
}

void IMidiTimerServices::setMidiClick(int channel, int note, int velocity) {
    m_engine->metronome().setMidiClick(channel, note, velocity);
    // The engine holds a plain pointer to the click, so it is taken away before the click is
    // destroyed.
    m_engine->setWaveClick(nullptr);
    m_waveClick.reset();
}

// A newly chosen file replaces the wave loaded before; the same file is not loaded again.
void IMidiTimerServices::setMetronomeWave(const IString& file) {
    const std::string name = static_cast<const char*>(file);
    if (!m_waveClick || m_waveClick->file() != name) {
        auto click = std::make_unique<MetronomeWaveClick>(name);
        // The engine gets the new click before the assignment below destroys the old one, so its
        // pointer never refers to a deleted object.
        m_engine->setWaveClick(click.get());
        m_waveClick = std::move(click);
    }
    // Also done when the file is unchanged, so choosing the same wave again still selects the wave
    // click.
    m_engine->metronome().useWaveClick(true);
}

void IMidiTimerServices::setAudioTrack(IAudioTrack* track) {
    m_audioTrack = track;
    m_engine->setAudioTrack(track);
}

void IMidiTimerServices::setAudioRecorder(IAudioRecorderControl* recorder) {
    m_audioRecorder = recorder;
    m_engine->setAudioRecorder(recorder);
}
