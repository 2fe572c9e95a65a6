#pragma once
// A mutex semaphore: request() and release(), nestable by the owning thread as the
// original's were. Lock is the scoped form. Releasing a semaphore the calling thread does
// not own throws IInvalidRequest instead of corrupting it.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class IMutexSemaphore {
  public:
    static constexpr long indefinite = -1;

    IMutexSemaphore() = default;
    IMutexSemaphore(const IMutexSemaphore&) = delete;
    IMutexSemaphore& operator=(const IMutexSemaphore&) = delete;

    // Waits without limit (negative) or up to the given milliseconds; false when the time
    // ran out.
    bool request(long timeoutMilliseconds = indefinite);
    void release();
    bool isOwnedByCurrentThread() const { return m_owner.load() == std::this_thread::get_id(); }

    class Lock {
      public:
        explicit Lock(IMutexSemaphore& mutex) : m_mutex(mutex) { m_mutex.request(); }
        ~Lock() { m_mutex.release(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        IMutexSemaphore& m_mutex;
    };

  private:
    // Built on a condition rather than a timed mutex: the thread sanitizer cannot follow
    // pthread's timed locks.
    std::mutex m_lock;  // guards the hand-over of ownership
    std::condition_variable m_freed;
    std::atomic<std::thread::id> m_owner{};  // changed under m_lock, read by any thread
    unsigned long m_depth = 0;               // touched by the owner only
};
