#pragma once
// The bars overview's worker thread: refresh hands it a snapshot and returns at once; it
// computes the newest snapshot it holds and hands the layout to the done callback. Any
// number of refreshes during one computation give one more computation, of the newest.
// Destruction stops the worker and joins it.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "views/BarsOverviewModel.hpp"

class BarsWorker {
  public:
    // Called on the worker thread; it must not touch a window (post to the GUI thread).
    using Done = std::function<void(BarsLayoutStruct)>;

    explicit BarsWorker(Done done);
    ~BarsWorker();
    BarsWorker(const BarsWorker&) = delete;
    BarsWorker& operator=(const BarsWorker&) = delete;

    // Any thread.
    void refresh(BarsSnapshotStruct snapshot);
    // Computations finished so far; for tests.
    int computations() const;

  private:
    void run();

    Done m_done;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<BarsSnapshotStruct> m_pending;  // guarded by m_mutex
    bool m_stop = false;                          // guarded by m_mutex
    int m_computations = 0;                       // guarded by m_mutex
    std::thread m_thread;
};
