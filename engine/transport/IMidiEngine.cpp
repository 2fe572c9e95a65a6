/*
 * Lets the GUI thread set up and steer the engine whose threads do the playing. A change to what
 * the workers use is made under a Park of the gate, while single flags and settings travel through
 * atomics. Starting fills the queue on the calling thread, leaves a restart request for the timer
 * thread and only then sets the gate running. Pausing, halting and moving take back what was
 * already handed to the sender, so that no message sounds at a time that no longer holds.
 */
#include "engine/transport/IMidiEngine.hpp"

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"

// The threads start last, when the audio sink, the echo slots and the interval they use are in
// place. An interval below 1 becomes 1.
IMidiEngine::IMidiEngine(IRealTimeMidi* wrapper, int interval)
    : m_wrapper(wrapper), m_step(m_queue, m_sender, m_notify) {
    m_interval.store(interval > 0 ? interval : 1);
    m_step.setAudio(&m_audio);
    m_step.setEcho(&m_echoSlots, echoTracks.data());
    m_sources.reserve(64);
    m_timerThread.setTimeCritical();
    m_inputThread.setTimeCritical();
    m_timerThread.start(this, &IMidiEngine::timerThread);
    m_inputThread.start(this, &IMidiEngine::inputThread);
    m_mergeThread.start(this, &IMidiEngine::mergeThread);
}

// The gate is stopped before the joins: the timer and merge loops end when entering it returns
// false.
IMidiEngine::~IMidiEngine() {
    m_gate.setRunning(false);
    m_gate.stop();
    m_timerThread.stop();
    m_inputThread.stop();
    m_mergeThread.stop();
}

void IMidiEngine::setSequence(TrackSequence* sequence) {
    EngineGate::Park park(m_gate);
    m_sequence = sequence;
    // Built with the current recording state, so the record track stays silent if the sequence
    // changes during a recording.
    buildSources(m_recording.load());
}

void IMidiEngine::setAudioTrack(IAudioTrack* track) {
    EngineGate::Park park(m_gate);
    m_audioTrack = track;
    m_audio.setSlots(track ? &track->slots() : nullptr);
    buildSources(m_recording.load());
}

// The source list is not rebuilt here; the choice affects playback at the next rebuild, such as
// the one in start().
void IMidiEngine::setRecordTrack(IMidiTrack* track) {
    EngineGate::Park park(m_gate);
    m_recordTrack = track;
}

void IMidiEngine::setAudioRecorder(IAudioRecorderControl* recorder) {
    EngineGate::Park park(m_gate);
    m_audioRecorder = recorder;
}

void IMidiEngine::setWaveClick(IWaveClick* click) {
    EngineGate::Park park(m_gate);
    m_waveClick = click;
}

// What was handed ahead at the old times is taken back and handed again at the new ones.
void IMidiEngine::withdrawAhead() {
    m_step.keepHandedBefore(m_sender.withdraw(0));
}

void IMidiEngine::refreshOutputLead() {
    m_outputLeadMs.store(m_wrapper ? static_cast<int>(rtmidiOutputLeadMs()) : 0);
}

bool IMidiEngine::setTempo(int microsecondsPerQuarter) {
    EngineGate::Park park(m_gate);
    if (m_gate.isRunning()) withdrawAhead();
    if (!m_step.clock().setTempo(microsecondsPerQuarter)) return false;
    // Stored only once the clock has accepted the value, so tempo() never reports a refused one.
    m_tempo.store(microsecondsPerQuarter);
    return true;
}

void IMidiEngine::setMeter(int numerator, int denominator) {
    // Checked before parking, so a refused meter does not disturb the threads.
    if (!isValidMeter(numerator, denominator)) return;
    EngineGate::Park park(m_gate);
    m_step.setMeter(numerator, denominator);
    m_numerator.store(numerator);
    m_denominator.store(denominator);
}

bool IMidiEngine::setDivision(int division) {
    EngineGate::Park park(m_gate);
    if (m_gate.isRunning()) withdrawAhead();
    if (!m_step.clock().setDivision(division)) return false;
    m_division.store(division);
    return true;
}

void IMidiEngine::setInterval(int milliseconds) {
    m_interval.store(milliseconds > 0 ? milliseconds : 1);
}

// Callers hold a Park, because the merge thread reads this vector without a lock. Positions count
// from 1. Recording on track 3 of 4 gives the audio track, then tracks 1, 2 and 4.
void IMidiEngine::buildSources(bool record) {
    m_sources.clear();
    if (m_audioTrack) m_sources.push_back(m_audioTrack);
    if (!m_sequence) return;
    for (std::size_t i = 1; i <= m_sequence->numberOfElements(); ++i) {
        IMidiTrack* track = m_sequence->elementAtPosition(i);
        if (!track || (record && track == m_recordTrack)) continue;
        m_sources.push_back(track);
    }
}

void IMidiEngine::start(bool record) {
    EngineGate::Park park(m_gate);
    m_gate.setRunning(false);
    m_recording.store(record);
    // Stays unset until the count-off ends, when the timer thread stores the real start.
    m_recordStart.store(kNoRecordStart);
    m_recordChannel.store(record && m_recordTrack ? m_recordTrack->channel() : -1);
    m_inputCounter.store(0);
    m_inputArmed.store(record);
    buildSources(record);
    refreshOutputLead();
    m_step.rearm();
    m_merger.merge(m_queue, m_sources.data(), m_sources.size(), false);
    // Both requests are stored before the gate runs again, so the first timer pass already finds
    // them.
    m_startPending.store(true);
    m_restart.store(restartStart);
    m_gate.setRunning(true);
}

void IMidiEngine::pause() {
    EngineGate::Park park(m_gate);
    m_gate.setRunning(false);
    m_gate.cancelRefill();
    withdrawAhead();
}

void IMidiEngine::resume() {
    refreshOutputLead();
    // A start the timer has not yet taken must not be downgraded: with start, pause and resume in
    // quick succession, the count-off still has to be set up.
    if (m_restart.load() == restartNone) m_restart.store(restartResume);
    m_gate.setRunning(true);
}

void IMidiEngine::halt() {
    EngineGate::Park park(m_gate);
    m_gate.setRunning(false);
    // An unfinished count-off and a recorder start not yet carried out are dropped too, or they
    // would take effect after the halt. The take list is kept for the caller.
    m_startPending.store(false);
    m_restart.store(restartNone);
    m_inputArmed.store(false);
    m_recording.store(false);
    m_recordStart.store(kNoRecordStart);
    m_audioStartDue.store(false);
    m_gate.cancelRefill();
    withdrawAhead();
}

void IMidiEngine::clearLists() {
    EngineGate::Park park(m_gate);
    {
        // The input thread does not pass through the gate, so parking does not hold it back; its
        // list needs the lock even here.
        IMutexSemaphore::Lock lock(m_inputLock);
        m_inputList.removeAll();
    }
    m_takeList.removeAll();
    withdrawAhead();
    m_step.forgetHanded();
    m_queue.clear();
    m_echoSlots.clear();
}

void IMidiEngine::moveTo(int bar, std::uint64_t barStart, int numerator, int denominator,
                         int tempo) {
    EngineGate::Park park(m_gate);
    // Parks again inside this method's own Park, so parks have to nest.
    clearLists();
    // An invalid meter falls back to 4/4 instead of refusing the move; a refused tempo leaves the
    // old one in force.
    if (!isValidMeter(numerator, denominator)) {
        numerator = 4;
        denominator = 4;
    }
    if (m_step.clock().setTempo(tempo)) m_tempo.store(tempo);
    m_numerator.store(numerator);
    m_denominator.store(denominator);
    m_merger.setTimeBase(static_cast<std::uint32_t>(barStart));
    m_step.start(bar, barStart, numerator, denominator);
    m_songTick.store(barStart);
    if (m_gate.isRunning()) {
        m_merger.merge(m_queue, m_sources.data(), m_sources.size(), false);
        // The timer then starts its deadlines and elapsed time afresh at the new position, unless
        // a full start is still waiting.
        if (m_restart.load() == restartNone) m_restart.store(restartResume);
    }
}

// The result counts only what the play step sent; stopping the waves adds nothing to it.
int IMidiEngine::silence() {
    EngineGate::Park park(m_gate);
    const int sent = m_step.silence(m_sender);
    m_audio.stopAll();
    return sent;
}

std::int64_t IMidiEngine::threadCpuNanoseconds() const {
    return m_timerCpu.load() + m_mergeCpu.load() + m_inputCpu.load();
}
