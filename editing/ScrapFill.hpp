#pragma once
// The scrap viewer's rows and the thread that makes them: it waits until woken, builds the
// six texts of each scrap event in batches, queues each batch for the GUI thread and ends
// after the last. The window takes the batches on the GUI thread.

#include <atomic>
#include <condition_variable>
#include <deque>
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
// Batches queued and not yet taken before the fill waits: the GUI thread then never has
// more than these to insert between two of its other events.
inline constexpr std::size_t kScrapBatchesAhead = 4;

class ScrapFill {
  public:
    // Called on the fill thread each time a batch is queued. It should only post a call of
    // takeBatch to the GUI thread.
    using Ready = std::function<void()>;

    // The buffer is only read, and must not change until the last batch or the destructor.
    ScrapFill(const ILinkedSequence<CEvent>& buffer, Ready ready);
    // Stops the fill at the next event, wakes a waiting thread and joins it.
    ~ScrapFill();
    ScrapFill(const ScrapFill&) = delete;
    ScrapFill& operator=(const ScrapFill&) = delete;

    void wake();
    // Any thread; also wakes a fill that waits for its batches to be taken.
    void stop();
    bool stopped() const { return m_fillStop.load(); }

    // Moves the oldest queued batch into rows; false when none is queued. last is true
    // with the final (maybe empty) batch.
    bool takeBatch(std::vector<ScrapRowStruct>& rows, bool& last);

  private:
    struct BatchStruct {
        std::vector<ScrapRowStruct> rows;
        bool last = false;
    };

    void fillList();
    // Waits for room, queues the batch and tells; false when stopped first.
    bool queueBatch(std::vector<ScrapRowStruct>&& rows, bool last);

    const ILinkedSequence<CEvent>& m_buffer;
    Ready m_ready;
    std::mutex m_lock;
    std::condition_variable m_woken;
    bool m_awake = false;              // under m_lock
    std::deque<BatchStruct> m_queued;  // under m_lock
    std::atomic<bool> m_fillStop{false};
    std::thread m_thread;
};
