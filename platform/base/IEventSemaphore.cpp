/*
 * Keeps two flags under one mutex, with a condition variable that wakes waiters after either is
 * set. wait() sleeps until a flag or the calling thread's own stop request releases it, then works
 * out its result still holding the lock.
 */
#include "platform/base/IEventSemaphore.hpp"

#include <chrono>

#include "platform/base/IThread.hpp"

void IEventSemaphore::post() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_posted = true;
    m_changed.notify_all();
}

// Wakes nobody. A waiter that has not yet retested the flag when this takes the lock goes on
// waiting.
void IEventSemaphore::reset() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_posted = false;
}

bool IEventSemaphore::isPosted() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_posted;
}

void IEventSemaphore::stop() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopped = true;
    m_changed.notify_all();
}

bool IEventSemaphore::isStopped() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stopped;
}

// Called with m_lock held, as the condition's test.
bool IEventSemaphore::released() const {
    return m_posted || m_stopped || IThread::stopRequested();
}

bool IEventSemaphore::wait(long timeoutMilliseconds) {
    // Registered before the first test of the stop flag, so no request slips through.
    IThread::StopWake wake([this] {
        // Taking the lock keeps the notification from falling between a waiter's test and its
        // sleep, where it would be lost.
        std::lock_guard<std::mutex> lock(m_lock);
        m_changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(m_lock);
    if (timeoutMilliseconds < 0) {
        m_changed.wait(lock, [this] { return released(); });
    } else {
        auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
        // The test runs before any sleep, so a timeout of 0 returns at once.
        m_changed.wait_until(lock, until, [this] { return released(); });
    }
    return m_posted && !m_stopped && !IThread::stopRequested();
}
