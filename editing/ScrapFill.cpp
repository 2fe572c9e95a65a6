/*
 * Turns scrap events into rows of text on a thread of its own and passes them on in batches.
 * fillList waits for wake(), then queueBatch adds each batch to m_queued and calls m_ready;
 * takeBatch removes one and so makes room for the next. m_woken serves both waits, for the start
 * and for room.
 */
#include "editing/ScrapFill.hpp"

ScrapRowStruct scrapRow(const CEvent& event) {
    IString time, size, type, channel, data;
    event.describe(0, time, size, type, channel, data);
    return {"0", time.str(), size.str(), type.str(), channel.str(), data.str()};
}

ScrapFill::ScrapFill(const ILinkedSequence<CEvent>& buffer, Ready ready)
    : m_buffer(buffer), m_ready(std::move(ready)) {
    m_thread = std::thread([this] { fillList(); });
}

ScrapFill::~ScrapFill() {
    // Stop comes before wake, so a thread that never began finds the flag set and builds no rows.
    stop();
    wake();
    if (m_thread.joinable()) m_thread.join();
}

void ScrapFill::wake() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_awake = true;
    }
    m_woken.notify_all();
}

void ScrapFill::stop() {
    {
        // Under the lock, so a fill about to wait cannot miss it.
        std::lock_guard<std::mutex> lock(m_lock);
        m_fillStop.store(true);
    }
    m_woken.notify_all();
}

bool ScrapFill::takeBatch(std::vector<ScrapRowStruct>& rows, bool& last) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_queued.empty()) return false;
        rows = std::move(m_queued.front().rows);
        last = m_queued.front().last;
        m_queued.pop_front();
    }
    m_woken.notify_all();
    return true;
}

bool ScrapFill::queueBatch(std::vector<ScrapRowStruct>&& rows, bool last) {
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // The last batch does not wait for room, so it may stand fifth behind four others.
        if (!last) {
            m_woken.wait(
                lock, [this] { return m_queued.size() < kScrapBatchesAhead || m_fillStop.load(); });
            if (m_fillStop.load()) return false;
        }
        m_queued.push_back({std::move(rows), last});
    }
    // Called without the lock, which takeBatch needs.
    m_ready();
    return true;
}

void ScrapFill::fillList() {
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_woken.wait(lock, [this] { return m_awake; });
    }
    std::vector<ScrapRowStruct> rows;
    for (const CEvent& event : m_buffer) {
        if (m_fillStop.load()) break;
        rows.push_back(scrapRow(event));
        if (rows.size() == kScrapBatchRows) {
            if (!queueBatch(std::move(rows), false)) break;
            rows = {};
        }
    }
    // Also marks a normal end, so stopped() turns true either way; the old value tells the two
    // apart. 1200 events give batches of 500 and 500 and a last one of 200; exactly 1000 end with
    // an empty last batch.
    const bool stoppedEarly = m_fillStop.exchange(true);
    if (!stoppedEarly) queueBatch(std::move(rows), true);
}
