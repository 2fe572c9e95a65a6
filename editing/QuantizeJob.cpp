/*
 * Runs one quantization on a worker thread that sleeps until start() or the destructor sets
 * m_started. start() moves the input in under m_lock; work() takes it out, quantizes unlocked and
 * stores the outcome before calling m_done. absoluteEvents and installQuantized are the track's
 * side of this, both exchanging events in absolute times.
 */
#include "editing/QuantizeJob.hpp"

#include <exception>

#include "sequence/Mtrack.hpp"

QuantizeJob::QuantizeJob(Progress progress, Done done)
    : m_progress(std::move(progress)), m_done(std::move(done)) {
    m_thread = std::thread([this] { work(); });
}

QuantizeJob::~QuantizeJob() {
    m_stop.store(true);
    {
        // Set under the lock, so a worker between testing m_started and sleeping cannot miss the
        // wake-up.
        std::lock_guard<std::mutex> lock(m_lock);
        m_started = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool QuantizeJob::start(ILinkedSequence<CEvent> events, QuantizeSettingsStruct settings) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // m_started is never reset, so a job serves a single run.
        if (m_started) return false;
        m_events = std::move(events);
        m_settings = std::move(settings);
        m_started = true;
        m_running.store(true);
    }
    m_wake.notify_all();
    return true;
}

void QuantizeJob::work() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return m_started; });
    if (!m_events) return;  // woken by the destructor before a start
    ILinkedSequence<CEvent> events = std::move(*m_events);
    const QuantizeSettingsStruct settings = m_settings;
    // Unlocked for the long run, so other callers of m_lock need not wait for it.
    lock.unlock();
    QuantizeOutcomeStruct outcome;
    try {
        outcome = quantizeEvents(events, settings, m_progress, m_stop);
    } catch (const std::exception& failure) {
        outcome = QuantizeOutcomeStruct();
        outcome.error = failure.what();
    }
    {
        std::lock_guard<std::mutex> relock(m_lock);
        m_outcome = std::move(outcome);
    }
    // Cleared before m_done, so whoever reacts to it finds running() false. A stopped job does not
    // call m_done at all.
    m_running.store(false);
    if (m_done && !m_stop.load()) m_done();
}

QuantizeOutcomeStruct QuantizeJob::takeOutcome() {
    std::lock_guard<std::mutex> lock(m_lock);
    return std::move(m_outcome);
}

std::optional<ILinkedSequence<CEvent>> absoluteEvents(ITrack& track, std::string& error) {
    if (track.toAbsoluteTimes() != 0) {
        error = "The track's times run beyond what a track can hold";
        return std::nullopt;
    }
    ILinkedSequence<CEvent> copy = track.events();
    track.toDeltaTimes();
    return copy;
}

bool installQuantized(ITrack& track, QuantizeOutcomeStruct& outcome) {
    // A failed outcome is rejected before the track is touched.
    if (!outcome.succeeded || track.toAbsoluteTimes() != 0) return false;
    track.events() = std::move(outcome.events);
    // The cursor may still refer to the events just replaced.
    track.cursor().invalidate();
    track.toDeltaTimes();
    track.computeLength();
    return true;
}
