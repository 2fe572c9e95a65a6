/*
 * Coordinates the threads through one mutex and a condition for each kind of waiter. Workers
 * bracket their work with enter and leave calls that set a busy flag, while park raises a count
 * that bars entry and then waits for both flags to drop. Each enter that returns true needs its
 * leave, or park blocks until stop.
 */
#include "engine/core/EngineGate.hpp"

void EngineGate::setRunning(bool on) {
    {
        std::lock_guard lock(m_lock);
        m_running = on;
        m_runningFlag.store(on, std::memory_order_release);
    }
    m_timerWake.notify_all();
}

void EngineGate::park() {
    std::unique_lock lock(m_lock);
    // Raised before waiting, so a worker that leaves cannot enter again while park still waits for
    // the other one.
    ++m_parks;
    m_parkWake.wait(lock, [&] { return m_stopped || (!m_timerBusy && !m_mergeBusy); });
}

void EngineGate::unpark() {
    {
        std::lock_guard lock(m_lock);
        if (m_parks > 0) --m_parks;
        if (m_parks > 0) return;
    }
    m_timerWake.notify_all();
    m_mergeWake.notify_all();
}

void EngineGate::stop() {
    {
        std::lock_guard lock(m_lock);
        m_stopped = true;
    }
    m_timerWake.notify_all();
    m_mergeWake.notify_all();
    m_parkWake.notify_all();
}

void EngineGate::requestRefill() {
    {
        std::lock_guard lock(m_lock);
        // The request flag stays set until the merge ends, so requests made during a merge fold
        // into it.
        if (m_refill) return;
        m_refill = true;
        m_refillFlag.store(true, std::memory_order_release);
    }
    m_mergeWake.notify_all();
}

void EngineGate::cancelRefill() {
    std::lock_guard lock(m_lock);
    // A merge already under way clears the request itself in leaveMerge.
    if (m_mergeBusy) return;
    m_refill = false;
    m_refillFlag.store(false, std::memory_order_release);
}

bool EngineGate::enterTimer() {
    std::unique_lock lock(m_lock);
    m_timerWake.wait(lock, [&] { return m_stopped || (m_running && m_parks == 0); });
    if (m_stopped) return false;
    m_timerBusy = true;
    return true;
}

void EngineGate::leaveTimer() {
    bool parking = false;
    {
        std::lock_guard lock(m_lock);
        m_timerBusy = false;
        parking = m_parks > 0;
    }
    if (parking) m_parkWake.notify_all();
}

bool EngineGate::sleepUntil(Clock::time_point when) {
    std::unique_lock lock(m_lock);
    // A park does not cut this sleep short; the thread is held at the next enterTimer. Switching
    // stepping off ends it early but still returns true.
    m_timerWake.wait_until(lock, when, [&] { return m_stopped || !m_running; });
    return !m_stopped;
}

bool EngineGate::enterMerge() {
    std::unique_lock lock(m_lock);
    m_mergeWake.wait(lock, [&] { return m_stopped || (m_refill && m_parks == 0); });
    if (m_stopped) return false;
    m_mergeBusy = true;
    return true;
}

void EngineGate::leaveMerge() {
    bool parking = false;
    {
        std::lock_guard lock(m_lock);
        m_mergeBusy = false;
        m_refill = false;
        m_refillFlag.store(false, std::memory_order_release);
        // Read under the lock, so the parking thread is notified only when there is one.
        parking = m_parks > 0;
    }
    if (parking) m_parkWake.notify_all();
}
