/*
 * Runs a body on a std::thread and ends it by request. launch starts run on the new thread, where
 * t_current names the IThread for as long as the body lasts; stopRequested, sleep and StopWake
 * find their thread through it. requestStop sets the flag and then calls the registered wakes
 * under m_wakeLock. An exception from the body is kept in m_failure until waitForEnd has joined
 * the thread and rethrows it.
 */
#include "platform/base/IThread.hpp"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>

#include "platform/base/IException.hpp"

namespace {

thread_local IThread* t_current = nullptr;

}  // namespace

IThread::~IThread() {
    if (!m_thread.joinable()) return;
    requestStop();
    // Joins directly instead of through waitForEnd, which could throw the body's exception out of
    // the destructor.
    m_thread.join();
}

void IThread::launch(std::function<void()> body) {
    if (m_running.load()) throw IInvalidRequest("The thread has been started and still runs.");
    // An ended thread stays joinable until joined, and assigning to a joinable std::thread would
    // terminate the program.
    if (m_thread.joinable()) m_thread.join();
    m_failure = nullptr;
    m_stopRequested.store(false);
    // Set before the thread exists, so that a very short body cannot have its final false
    // overwritten.
    m_running.store(true);
    try {
        m_thread = std::thread([this, body = std::move(body)] { run(body); });
    } catch (const std::system_error& error) {
        m_running.store(false);
        throw IResourceExhausted(std::string("A thread could not be started: ") + error.what());
    }
}

void IThread::run(const std::function<void()>& body) {
    t_current = this;
    if (m_timeCritical.load()) applyTimeCritical(pthread_self());
    try {
        body();
    } catch (...) {
        m_failure = std::current_exception();
    }
    t_current = nullptr;
    m_running.store(false);
}

void IThread::requestStop() {
    // The flag is set before the lock is taken: a StopWake registered too late to be called here
    // then sees the flag when its owner tests it.
    m_stopRequested.store(true);
    std::lock_guard<std::mutex> lock(m_wakeLock);
    for (const auto* wake : m_wakes) (*wake)();
}

void IThread::stop() {
    requestStop();
    if (t_current != this) waitForEnd();
}

void IThread::waitForEnd() {
    // Tested through the body's own thread pointer: the body must not read m_thread,
    // which start() may still be assigning.
    if (t_current == this) throw IInvalidRequest("A thread cannot wait for its own end.");
    if (!m_thread.joinable()) return;
    m_thread.join();
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
}

bool IThread::setTimeCritical() {
    m_timeCritical.store(true);
    if (!m_running.load() || !m_thread.joinable()) return true;  // applied when it starts
    return applyTimeCritical(m_thread.native_handle());
}

bool IThread::applyTimeCritical(std::thread::native_handle_type handle) {
    sched_param parameter{};
    int lowest = sched_get_priority_min(SCHED_FIFO);
    int highest = sched_get_priority_max(SCHED_FIFO);
    // Above the audio servers' clients' defaults would starve them; stay modest.
    parameter.sched_priority = std::min(lowest + 10, highest);
    return pthread_setschedparam(handle, SCHED_FIFO, &parameter) == 0;
}

IThread* IThread::current() {
    return t_current;
}

bool IThread::stopRequested() {
    return t_current && t_current->isStopRequested();
}

bool IThread::sleep(long milliseconds) {
    std::mutex mutex;
    std::condition_variable woken;
    // Declared after mutex and woken but before lock, so it is destroyed after the unlock and
    // before those two. Unregistering while holding mutex could deadlock with a requester that
    // holds m_wakeLock and waits for mutex in the wake.
    StopWake wake([&] {
        std::lock_guard<std::mutex> lock(mutex);
        woken.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex);
    auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0L, milliseconds));
    return !woken.wait_until(lock, until, [] { return stopRequested(); });
}

IThread::StopWake::StopWake(std::function<void()> wake)
    : m_thread(t_current), m_wake(std::move(wake)) {
    if (!m_thread) return;
    std::lock_guard<std::mutex> lock(m_thread->m_wakeLock);
    // The list holds the address of m_wake, so the object must stay in place until its destructor
    // removes the entry.
    m_thread->m_wakes.push_back(&m_wake);
}

IThread::StopWake::~StopWake() {
    if (!m_thread) return;
    // Waits for a requestStop that is calling the wakes, so m_wake is not destroyed during its
    // call.
    std::lock_guard<std::mutex> lock(m_thread->m_wakeLock);
    auto& wakes = m_thread->m_wakes;
    wakes.erase(std::find(wakes.begin(), wakes.end(), &m_wake));
}
