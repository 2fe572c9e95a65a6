#include "editing/ScrapFill.hpp"

ScrapRowStruct scrapRow(const CEvent& event) {
    IString time, size, type, channel, data;
    event.describe(0, time, size, type, channel, data);
    return {"0", time.str(), size.str(), type.str(), channel.str(), data.str()};
}

ScrapFill::ScrapFill(const ILinkedSequence<CEvent>& buffer, Batch batch)
    : m_buffer(buffer), m_batch(std::move(batch)) {
    m_thread = std::thread([this] { fillList(); });
}

ScrapFill::~ScrapFill() {
    m_fillStop.store(true);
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
            m_batch(std::move(rows), false);
            rows = {};
        }
    }
    const bool stoppedEarly = m_fillStop.exchange(true);
    if (!stoppedEarly) m_batch(std::move(rows), true);
}
