#pragma once
// The scrap viewer's rows and the thread that makes them: it waits until woken, builds the
// six texts of each scrap event in batches, hands each batch over and ends after the
// last. The window inserts the batches on the GUI thread.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"

struct ScrapRowStruct {
    std::string track, time, size, type, channel, data;
};

ScrapRowStruct scrapRow(const CEvent& event);

inline constexpr std::size_t kScrapBatchRows = 500;

class ScrapFill {
  public:
    // Called on the fill thread: a batch of rows, last true with the final (maybe empty)
    // batch. It should only post the rows to the GUI thread.
    using Batch = std::function<void(std::vector<ScrapRowStruct>&& rows, bool last)>;

    // The buffer is only read, and must not change until the last batch or the destructor.
    ScrapFill(const ILinkedSequence<CEvent>& buffer, Batch batch);
    // Stops the fill at the next batch, wakes a waiting thread and joins it.
    ~ScrapFill();
    ScrapFill(const ScrapFill&) = delete;
    ScrapFill& operator=(const ScrapFill&) = delete;

    void wake();
    void stop() { m_fillStop.store(true); }
    bool stopped() const { return m_fillStop.load(); }

  private:
    void fillList();

    const ILinkedSequence<CEvent>& m_buffer;
    Batch m_batch;
    std::mutex m_lock;
    std::condition_variable m_woken;
    bool m_awake = false;  // under m_lock
    std::atomic<bool> m_fillStop{false};
    std::thread m_thread;
};
