/*
 * A single thread sleeps until a snapshot or the stop flag arrives, computes the layout and passes
 * it to the callback. One pending slot joins callers to the thread, so a newer snapshot replaces
 * one not yet taken.
 */
#include "views/BarsWorker.hpp"

BarsWorker::BarsWorker(Done done) : m_done(std::move(done)), m_thread([this] { run(); }) {}

BarsWorker::~BarsWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BarsWorker::refresh(BarsSnapshotStruct snapshot) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = std::move(snapshot);
    }
    m_wake.notify_one();
}

int BarsWorker::computations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_computations;
}

void BarsWorker::run() {
    for (;;) {
        BarsSnapshotStruct snapshot;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_pending.has_value(); });
            // Stop is tested first, so a snapshot still pending at destruction is dropped.
            if (m_stop) return;
            snapshot = std::move(*m_pending);
            m_pending.reset();
        }
        // Computed and delivered without the lock, so refresh never waits for a layout.
        BarsLayoutStruct layout = computeBarSpans(snapshot);
        m_done(std::move(layout));
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_computations;
    }
}
