#pragma once
// The event list's loader: builds the row index of one track on a thread of its own and
// hands it over whole; the rows' bars come later from a time base the GUI thread took. A new load
// first stops the one running (asked and joined, which takes milliseconds), so reloads never pile
// up and the list ends with every row once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "sequence/EventListRows.hpp"

class IMidiTrack;

class EventListLoader {
  public:
    // Both are called on the loader thread; they may not touch a control, only post.
    // done gets the rows of a load that ran to its end, with the number start returned.
    using Done = std::function<void(std::shared_ptr<EventListRows> rows, std::uint64_t load)>;
    EventListLoader(EventListProgress progress, Done done);
    ~EventListLoader();  // stops and joins
    EventListLoader(const EventListLoader&) = delete;
    EventListLoader& operator=(const EventListLoader&) = delete;

    // GUI thread. The track must stay unchanged until done is called or stop returns.
    std::uint64_t start(const IMidiTrack& track);
    // GUI thread: ends a running load; no done comes for it afterwards.
    void stop();

    // Set by the loader thread, read anywhere.
    bool isLoading() const { return m_loading.load(std::memory_order_acquire); }
    // Any thread: the running load was asked to end.
    bool isStopRequested() const { return m_stopLoading.load(std::memory_order_acquire); }

  private:
    void run(const IMidiTrack* track, std::uint64_t load);

    EventListProgress m_progress;
    Done m_done;
    std::thread m_thread;
    std::atomic<bool> m_loading{false};
    std::atomic<bool> m_stopLoading{false};
    std::uint64_t m_loads = 0;  // GUI thread
};
