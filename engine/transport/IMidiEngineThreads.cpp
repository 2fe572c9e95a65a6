// The bodies of the engine's three threads.

#include <ctime>

#include "engine/core/TakeRecorder.hpp"
#include "engine/recorder/IAudioRecorderControl.hpp"
#include "engine/transport/IMidiEngine.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"

namespace {
// Measures the calling thread only, so each thread has to take its own reading.
std::int64_t threadCpuNow() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
}  // namespace

std::int64_t IMidiEngine::clockNow() {
    return rtmidiClock().value();
}

// The tempo is per quarter note, so a beat is scaled by the denominator: 500000 in 6/8 gives
// 500000 * 4 / 8 = 250000. The product is formed in 64 bits.
std::int64_t IMidiEngine::beatMicroseconds() const {
    const int denominator = m_denominator.load();
    return static_cast<std::int64_t>(m_step.clock().tempo()) * 4 /
           (denominator > 0 ? denominator : 4);
}

// A click handed over ahead, MIDI or wave, for the beat at clock time dueNs.
void IMidiEngine::clickAt(std::int64_t dueNs) {
    const std::uint32_t instance = m_wrapper ? m_wrapper->outputInstance() : 0;
    m_metronome.clickAt(dueNs, beatMicroseconds(), instance, m_sender, m_waveClick);
}

// How far ahead of the clock events are handed over: the wait until the next step, the output's
// own lead and a margin for late wake-ups.
std::int64_t IMidiEngine::lookAheadMs() const {
    return m_interval.load() + m_outputLeadMs.load() + kLookAheadMarginMs;
}

// Each pass takes a restart request, runs one step and works out the next deadline inside the
// gate, then sleeps outside it. A GUI thread that parks the workers therefore waits for a step at
// most, not for the sleep.
void IMidiEngine::timerThread() {
    std::int64_t last = 0;
    while (m_gate.enterTimer()) {
        const std::int64_t now = clockNow();
        // The exchange takes the request and clears it in one go, so each request is served once.
        const int restart = m_restart.exchange(restartNone);
        if (restart == restartStart) {
            // Started an output lead ahead, the first notes are placed exactly too.
            m_countOff.start(now + m_outputLeadMs.load(), m_countOffBeats.load(),
                             beatMicroseconds());
            m_deadline.start(now, m_interval.load());
            // Elapsed time counts from here, so the time spent stopped is not played as a jump.
            last = now;
        } else if (restart == restartResume) {
            m_deadline.start(now, m_interval.load());
            last = now;
        }
        timerStep(now, last);
        m_deadline.setInterval(m_interval.load());
        // The clock is read again because the step itself took time.
        const std::int64_t next = m_deadline.next(clockNow());
        m_timerCpu.store(threadCpuNow());
        m_gate.leaveTimer();
        RtMidiClock::SteadyClock::time_point when;
        // Without a steady-clock instant for the deadline, the thread sleeps one interval from
        // now.
        if (!rtmidiClock().instantOf(next, when))
            when = RtMidiClock::SteadyClock::now() + std::chrono::milliseconds(m_interval.load());
        if (!m_gate.sleepUntil(when)) break;
    }
}

// The count-off's clicks go ahead with their times.
void IMidiEngine::countOffClicks(std::int64_t now) {
    // Read before clicksDue() so that the new clicks can be numbered: with 2 reported and 1 due,
    // the loop hands over click index 2. Milliseconds become nanoseconds for clickAt().
    const int before = m_countOff.clicksReported();
    const int due = m_countOff.clicksDue(now + lookAheadMs());
    for (int i = before; i < before + due; ++i) clickAt(m_countOff.clickMs(i) * 1'000'000);
}

// The count-off before the music; true once the music plays, which is a look-ahead before
// its start, so that its first notes are handed over in time. Its start is the record start.
bool IMidiEngine::countOff(std::int64_t now, std::int64_t& last) {
    if (!m_startPending.load()) return true;
    countOffClicks(now);
    if (!m_countOff.isOver(now + lookAheadMs())) return false;
    const std::int64_t musicStart = m_countOff.musicStartMs();
    m_musicStart.store(musicStart);
    {
        // What was played during the count-off is dropped, so the take begins empty.
        IMutexSemaphore::Lock lock(m_inputLock);
        m_inputList.removeAll();
    }
    m_takeList.removeAll();
    std::uint32_t start = static_cast<std::uint32_t>(musicStart);
    // A start that happens to equal the "not started" mark would look like no start at all, so it
    // moves by one millisecond.
    if (start == kNoRecordStart) --start;
    m_timeline.start(start, m_step.clock().songTick(), m_step.clock().division(),
                     m_step.clock().tempo());
    // Published after the lists are emptied and the timeline is set, since the input thread gates
    // by this value.
    if (m_recording.load()) m_recordStart.store(start);
    if (m_audioRecordArmed.load() && m_audioRecorder) {
        m_audioStartDue.store(true);
        m_gate.requestRefill();  // wakes the merge thread, which starts the recorder
    }
    m_startPending.store(false);
    // Usually still in the future, as the count-off ends a look-ahead early; timerStep() relies on
    // this to hold the clock.
    last = musicStart;
    return true;
}

void IMidiEngine::timerStep(std::int64_t now, std::int64_t& last) {
    if (!countOff(now, last)) {
        // Count-off time is used up here, so it never counts as music.
        last = now;
        return;
    }
    // Before the music's start the clock stands at the start.
    const std::int64_t stepMs = now > last ? now : last;
    // With the music starting at 1000, a step at 985 gives stepMs 1000 and elapsed 0, and so does
    // one at 990; the step at 1005 is the first to advance, by 5.
    const std::int64_t elapsed = stepMs - last;
    last = stepMs;
    const bool recording = m_recording.load();
    PlayStepOptionsStruct options;
    options.endlessLoop = m_endlessLoop.load();
    options.mergeBusy = m_gate.refillPending();
    // Echo repeats are off while recording.
    options.echo = m_echoOn.load() && !recording;
    options.lookAheadNs = lookAheadMs() * 1'000'000;
    const PlayStepResultStruct result = m_step.step(stepMs, elapsed, options);
    m_songTick.store(m_step.clock().songTick());
    if (result.refill) m_gate.requestRefill();
    for (int i = 0; i < result.clicks; ++i) clickAt(result.clickNs[i]);
    if (result.tempoChanged) {
        const PlayStepClock& clock = m_step.clock();
        m_tempo.store(clock.tempo());
        // The take's ticks are worked out from time stamps, so the timeline has to know where the
        // tempo changed. This comes before transferTake() below, which converts with it.
        if (recording)
            m_timeline.tempoChanged(static_cast<std::uint32_t>(now), clock.songTick(),
                                    clock.remainder(), clock.tempo());
    }
    // A bar crossing counts as well, because a meter set by the user takes effect only at a bar
    // line.
    if (result.meterChanged || result.crossing.bars > 0) {
        const std::uint64_t tick = m_step.clock().songTick();
        m_numerator.store(m_step.position().numerator(tick));
        m_denominator.store(m_step.position().denominator(tick));
    }
    if (recording) transferTake();
    if (options.echo) {
        EchoSettingsStruct settings;
        settings.delayMs = echoDelay.load(std::memory_order_relaxed);
        settings.highNoteDecay = echoHighNoteDecay.load(std::memory_order_relaxed);
        settings.decay = echoDecay.load(std::memory_order_relaxed);
        m_echoSlots.repeat(elapsed, now, settings, m_sender);
    }
}

// Each recorded message's own time stamp becomes its distance in ticks from the one before.
void IMidiEngine::transferTake() {
    // Held until the list is emptied: a message appended between the copying and removeAll() would
    // be lost.
    IMutexSemaphore::Lock lock(m_inputLock);
    for (const MidiMessageStruct& message : m_inputList) {
        MidiMessageStruct copy = message;
        // Each delta depends on the message before it, so every message must pass through once and
        // in order.
        copy.time = static_cast<std::int32_t>(
            m_timeline.deltaFor(static_cast<std::uint32_t>(message.time)));
        m_takeList.addAsLast(copy);
    }
    m_inputList.removeAll();
}

void IMidiEngine::mergeThread() {
    while (m_gate.enterMerge()) {
        // The exchange makes one request start the recorder once. It runs here so that the start
        // does not hold up the timer's step.
        if (m_audioStartDue.exchange(false) && m_audioRecorder) m_audioRecorder->startRecording();
        m_merger.merge(m_queue, m_sources.data(), m_sources.size(), false);
        m_mergeCpu.store(threadCpuNow());
        m_gate.leaveMerge();
    }
}

void IMidiEngine::gateInput(const MidiMessageStruct* messages, int count) {
    const int channel = m_recordChannel.load();
    const std::uint32_t start = m_recordStart.load();
    {
        IMutexSemaphore::Lock lock(m_inputLock);
        for (int i = 0; i < count; ++i)
            if (TakeRecorder::passesGate(messages[i], channel, start))
                m_inputList.addAsLast(messages[i]);
    }
    // Counts every message received while armed, including those the gate turned away.
    m_inputCounter.fetch_add(count);
}

void IMidiEngine::inputThread() {
    // A stop request wakes the retrieve that blocks this thread.
    IThread::StopWake wake([this] {
        if (m_wrapper) rtmidiStopRetrieve(m_wrapper->inputInstance());
    });
    MidiMessageStruct received[kMessageBlock];
    MidiMessageStruct thru[kMessageBlock];
    while (!IThread::stopRequested()) {
        // Asked anew on each pass, so an input opened later is picked up; until then the thread
        // looks every 20 ms.
        const RtMidiHandle instance = m_wrapper ? m_wrapper->inputInstance() : 0;
        if (instance == 0) {
            IThread::sleep(20);
            continue;
        }
        // Goes in as the buffer's capacity and comes back as the bytes received, so it must be set
        // again before each retrieve.
        std::uint32_t bytes = sizeof received;
        const int result = rtmidiRetrieve(instance, received, bytes);
        if (IThread::stopRequested()) break;
        if (result != RtMidiResult::ok) {
            // An interrupted retrieve is retried at once; other errors wait 10 ms so that a
            // lasting failure does not spin this time-critical thread.
            if (result != RtMidiResult::interrupted) IThread::sleep(10);
            continue;
        }
        const int count = static_cast<int>(bytes / sizeof(MidiMessageStruct));
        if (count <= 0) continue;
        // The take gets the messages as received; the thru filter writes its version to a separate
        // buffer.
        if (m_inputArmed.load()) gateInput(received, count);
        if (m_thruOn.load()) {
            m_thruFilter.pass(received, count, thru, m_wrapper->currentTime(),
                              m_wrapper->outputInstance());
            m_sender.send(thru, count);
        }
        m_inputCpu.store(threadCpuNow());
    }
}
