#pragma once
// The hand-over between the GUI thread and the engine's timer and merge threads: the run
// switch (stepping on or off), the refill request, the stop of both threads for good, and
// the park handshake. A park returns only once neither worker is inside its work, and
// keeps them out until it is lifted, so the GUI thread may then touch the queue, the
// cursors, the echo slots and the play step's state. A worker waiting for work or
// sleeping between steps counts as parked.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class EngineGate {
  public:
    using Clock = std::chrono::steady_clock;

    // GUI thread.
    void setRunning(bool on);
    // Blocks until both workers are parked; parks nest.
    void park();
    void unpark();
    // Ends every wait of the workers; nothing undoes it.
    void stop();

    // Any thread: asks the merge thread for a refill (at most one is outstanding).
    void requestRefill();
    // Drops a refill not yet begun; while parked, so an idle engine reads no track.
    void cancelRefill();
    bool isRunning() const { return m_runningFlag.load(std::memory_order_acquire); }
    // A refill is requested or running ("merge busy").
    bool refillPending() const { return m_refillFlag.load(std::memory_order_acquire); }

    // Timer thread: waits until running and not parked; false once stopped.
    bool enterTimer();
    void leaveTimer();
    // Sleeps to an absolute time; returns early when stepping is switched off. False once
    // stopped.
    bool sleepUntil(Clock::time_point when);

    // Merge thread: waits for a refill request while not parked; false once stopped.
    bool enterMerge();
    void leaveMerge();

    // Holds a park for a scope (GUI thread).
    class Park {
      public:
        explicit Park(EngineGate& gate) : m_gate(gate) { m_gate.park(); }
        ~Park() { m_gate.unpark(); }
        Park(const Park&) = delete;
        Park& operator=(const Park&) = delete;

      private:
        EngineGate& m_gate;
    };

  private:
    mutable std::mutex m_lock;  // guards the plain fields below; any thread
    // One condition per waiter, so a step wakes nobody who has nothing to do.
    std::condition_variable m_timerWake;
    std::condition_variable m_mergeWake;
    std::condition_variable m_parkWake;
    bool m_running = false;
    bool m_refill = false;
    bool m_stopped = false;
    bool m_timerBusy = false;
    bool m_mergeBusy = false;
    int m_parks = 0;
    std::atomic<bool> m_runningFlag{false};  // mirrors m_running for lock-free reads
    std::atomic<bool> m_refillFlag{false};   // set by the requester, cleared by the merge thread
};
