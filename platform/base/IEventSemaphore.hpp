#pragma once
// An event semaphore: posted it lets every waiter through until it is reset. A stop
// request (stop() here, or IThread::requestStop of the waiting thread) wakes every waiter
// at once, so a thread blocked on it can always be ended.
// Every operation may be called from any thread.

#include <condition_variable>
#include <mutex>

class IEventSemaphore {
  public:
    static constexpr long indefinite = -1;

    explicit IEventSemaphore(bool posted = false) : m_posted(posted) {}
    IEventSemaphore(const IEventSemaphore&) = delete;
    IEventSemaphore& operator=(const IEventSemaphore&) = delete;

    // Posting and resetting.
    void post();
    void reset();
    bool isPosted() const;

    // Waits until the semaphore is posted (true), or the time is up, the semaphore is
    // stopped or the calling IThread is asked to stop (false). A stop wins over a post, so
    // that a thread ends even on a semaphore that stays posted. A negative time waits
    // without limit; 0 only tests.
    bool wait(long timeoutMilliseconds = indefinite);

    // Wakes every waiter; from now on wait() returns false at once. For the owner's
    // shut-down: nothing undoes it.
    void stop();
    bool isStopped() const;

  private:
    bool released() const;

    mutable std::mutex m_lock;  // guards both flags; any thread
    std::condition_variable m_changed;
    bool m_posted;
    bool m_stopped = false;
};
