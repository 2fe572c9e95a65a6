// Play, pause, stop and the moves of the transport.

#include <algorithm>

#include "engine/core/ConductorMap.hpp"
#include "engine/core/MetronomeWaveClick.hpp"
#include "engine/recorder/IAudioRecorderControl.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

// Refuses while already playing or recording; the flag and the clock are set only after the engine
// has started.
void IMidiTimerServices::playFrom() {
    // While recording the engine already runs, armed for the take.
    if (m_playing || m_recording) return;
    // Written at each start because setCountoff and record() put their own values into the same
    // engine setting; with the play mode off, a stored count of 4 goes in as 0.
    m_engine->setCountOffBeats(m_countOffOnPlay ? m_countOffBeats : 0);
    m_engine->start(false);
    startClock();
    m_playing = true;
}

// A pause keeps audio recording armed and never rewinds, both of which stop() may change; the next
// call resumes and sets no count-off.
void IMidiTimerServices::togglePlay() {
    if (m_playing) {
        m_engine->pause();
        m_playing = false;
        stopClock();
        // A note whose end lies beyond the pause would otherwise go on sounding.
        allNotesOff();
        return;
    }
    m_playing = true;
    m_engine->resume();
    startClock();
}

void IMidiTimerServices::stop() {
    if (m_playing) {
        stopClock();
        // The engine halts before the audio take is closed and the notes are silenced, so it
        // cannot start new notes behind them.
        m_engine->halt();
        if (m_engine->isAudioRecordArmed()) {
            m_engine->armAudioRecord(false);
            if (m_audioRecorder) {
                m_audioRecorder->stopRecording();
                m_audioRecorder->saveTake();
            }
        }
        m_playing = false;
        if (m_waveClick && m_engine->metronome().isWaveClick()) m_waveClick->stop();
        allNotesOff();
        if (m_autoRewind) rewind();
    }
    // Cleared even when nothing was playing, so that an old request does not carry over into the
    // next run.
    m_stopRequested = false;
}

void IMidiTimerServices::allNotesOff() {
    m_engine->silence();
}

void IMidiTimerServices::rewindSources() {
    if (m_sequence)
        for (std::size_t i = 1; i <= m_sequence->numberOfElements(); ++i)
            if (IMidiTrack* track = m_sequence->elementAtPosition(i)) track->rewind();
    if (m_audioTrack) m_audioTrack->buildPlaybackList();
}

// Every track to the first message at or after the bar; true when any has one there.
bool IMidiTimerServices::locateSources(int bar) {
    // There is no early exit once one track has answered, because the others must be moved to the
    // bar as well.
    bool possible = false;
    if (m_sequence)
        for (std::size_t i = 1; i <= m_sequence->numberOfElements(); ++i)
            if (IMidiTrack* track = m_sequence->elementAtPosition(i))
                if (track->locate(bar) == 0) possible = true;
    if (m_audioTrack) {
        const std::uint64_t start =
            barStartTick(meterMap, bar, static_cast<unsigned>(m_engine->division()));
        // The list is built anew because the scan below only steps forward; a move to an earlier
        // bar needs it too.
        m_audioTrack->buildPlaybackList();
        MidiMessageStruct message;
        // Drops the messages before the bar: with start at 3840, those at 0 and 1920 are passed
        // over and one at 3840 stays next.
        while (m_audioTrack->nextMessage(message) != 0 &&
               static_cast<std::uint32_t>(message.time) < start)
            m_audioTrack->advancePlayback();
        if (m_audioTrack->nextMessage(message) != 0) possible = true;
    }
    return possible;
}

// Takes the tick, meter and tempo that hold at the bar and gives them to the engine in one call.
// The meter fields follow, so meter() and the take begun by record() see the meter of the new
// position.
void IMidiTimerServices::moveEngineTo(int bar) {
    const unsigned division = static_cast<unsigned>(m_engine->division());
    const std::uint64_t start = barStartTick(meterMap, bar, division);
    const BarMeterStruct barMeter = ::barMeter(meterMap, bar, division);
    const int tempo =
        ConductorMap(conductor(), static_cast<int>(division)).tempoAt(start, m_engine->tempo());
    m_engine->moveTo(bar, start, barMeter.numerator, barMeter.denominator, tempo);
    m_numerator = barMeter.numerator;
    m_denominator = barMeter.denominator;
}

void IMidiTimerServices::rewind() {
    // The park spans sources and engine, so the timer thread does not run between the two moves.
    EngineGate::Park park(m_engine->gate());
    resetDisplays();
    rewindSources();
    moveEngineTo(1);
    resetPosition();
}

int IMidiTimerServices::locate(int bars) {
    // From bar 5, -4 leads to bar 1, while -5 gives 0, which rewinds and returns -1.
    const int target = m_bar + bars;
    if (target <= 0) {
        rewind();
        return -1;
    }
    EngineGate::Park park(m_engine->gate());
    if (!locateSources(target)) {
        // Nothing there: the sources go back to where the position stands.
        locateSources(m_bar);
        return -1;
    }
    moveEngineTo(target);
    PositionStruct position;
    position.bar = target;
    showPosition(position);
    elapsedTimeAtBar(target);
    return 0;
}

void IMidiTimerServices::goToEnd() {
    EngineGate::Park park(m_engine->gate());
    int last = 0;
    if (m_sequence)
        for (std::size_t i = 1; i <= m_sequence->numberOfElements(); ++i)
            if (IMidiTrack* track = m_sequence->elementAtPosition(i))
                last = std::max(last, track->lastBar());
    // With tracks whose last bars are 8 and 12 the position becomes bar 13; without tracks it is
    // bar 1.
    const int end = last + 1;
    // The result is ignored, unlike in locate(), since finding no message past the last bar is the
    // expected case.
    locateSources(end);
    moveEngineTo(end);
    PositionStruct position;
    position.bar = end;
    showPosition(position);
    elapsedTimeAtBar(end);
}

void IMidiTimerServices::resetForSequence() {
    // Still held when rewind() takes its own park, so the gate has to allow nested parks.
    EngineGate::Park park(m_engine->gate());
    m_engine->clearLists();
    m_engine->setEcho(false);
    if (m_sequence)
        for (std::size_t i = 1; i <= m_sequence->numberOfElements(); ++i)
            if (IMidiTrack* track = m_sequence->elementAtPosition(i)) {
                // The lists and loop ends are made before the engine gets the sequence and before
                // rewind() places the tracks in them.
                track->buildPlaybackList();
                track->updateLoopEnd();
            }
    m_engine->setSequence(m_sequence);
    rewind();
    m_openEnded = true;
    m_stopRequested = false;
    m_rewindAtBarEnd = false;
}
