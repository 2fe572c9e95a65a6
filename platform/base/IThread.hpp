#pragma once
// A thread of the class library stand-in. Threads are never killed: stop() asks the body
// to end and waits for it. A stop request wakes every blocking wait the thread has
// registered (IEventSemaphore::wait, IThread::sleep and anything using StopWake), so
// a body that checks IThread::stopRequested() after each wait ends promptly.
// The control calls (start, stop, waitForEnd, setTimeCritical) belong to the thread
// that owns the object; requestStop() and the queries may come from any thread.

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class IThread {
  public:
    IThread() = default;
    // Asks a running body to stop and waits for it to end; a body never deletes its own
    // thread object.
    ~IThread();
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    // Runs any callable without arguments on a new thread. Starting a thread that still
    // runs throws IInvalidRequest; a thread that has ended may be started again.
    template <class Body>
    void start(Body&& body) {
        launch(std::function<void()>(std::forward<Body>(body)));
    }
    // Runs object->member() on a new thread.
    template <class Class>
    void start(Class* object, void (Class::*member)()) {
        launch([object, member] { (object->*member)(); });
    }

    // Ends the thread cooperatively: requestStop, then waitForEnd. Called on the thread
    // itself it only requests.
    void stop();
    // Sets the stop flag and wakes the registered waits; returns at once.
    void requestStop();
    // Waits until the body has returned; rethrows, once, what the body threw.
    void waitForEnd();
    void join() { waitForEnd(); }

    // True from start() until the body has returned.
    bool isStarted() const { return m_running.load(); }
    bool isStopRequested() const { return m_stopRequested.load(); }

    // Asks for real-time (SCHED_FIFO) scheduling, now or when the thread starts. Where
    // the system refuses, the thread keeps its normal priority; the result says which.
    bool setTimeCritical();

    // The IThread whose body runs on the calling thread, or nullptr.
    static IThread* current();
    // The calling thread's stop flag; false on threads not started by an IThread.
    static bool stopRequested();
    // Sleeps for the given milliseconds; returns false when a stop request ended it early.
    static bool sleep(long milliseconds);

    // While it lives, a stop request of the calling thread's IThread calls wake (on the
    // requesting thread). wake must only notify: lock the waiter's mutex and signal its
    // condition. Create it before testing stopRequested() so that no request is missed.
    class StopWake {
      public:
        explicit StopWake(std::function<void()> wake);
        ~StopWake();
        StopWake(const StopWake&) = delete;
        StopWake& operator=(const StopWake&) = delete;

      private:
        IThread* m_thread;
        std::function<void()> m_wake;
    };

  private:
    void launch(std::function<void()> body);
    void run(const std::function<void()>& body);
    bool applyTimeCritical(std::thread::native_handle_type handle);

    std::thread m_thread;
    std::atomic<bool> m_running{false};        // written by the body's thread at its end
    std::atomic<bool> m_stopRequested{false};  // set by any thread, read by the body
    std::atomic<bool> m_timeCritical{false};   // read by the body's thread when it starts
    std::exception_ptr m_failure;              // written by the body's thread, read after join
    std::mutex m_wakeLock;                     // guards m_wakes (the body's thread and requesters)
    std::vector<const std::function<void()>*> m_wakes;
};
