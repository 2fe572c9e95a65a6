#pragma once
// Holds the messages sent for a later clock time and hands each to the router when the
// clock reaches it, from a thread of its own. Equal times leave in the order sent.

#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiPacket.hpp"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class RtMidiScheduler {
  public:
    // Runs on the scheduler thread with no lock of the scheduler held.
    using Deliver = std::function<void(RtMidiPacket&)>;

    RtMidiScheduler(const RtMidiClock& clock, Deliver deliver, std::size_t capacity);
    ~RtMidiScheduler();
    RtMidiScheduler(const RtMidiScheduler&) = delete;
    RtMidiScheduler& operator=(const RtMidiScheduler&) = delete;

    int start();  // RtMidiResult::subsystemFailure when the thread cannot start
    void stop();  // pending messages are dropped; joins the thread

    // Any thread. `dueNs` is a clock time in nanoseconds (RtMidiClock::valueNs).
    bool hasRoomFor(std::size_t count) const;
    bool schedule(std::int64_t dueNs, RtMidiPacket&& packet);
    // Drops the waiting packets of `group` due at or after cutNs; returns how many.
    std::size_t withdraw(std::uint32_t group, std::int64_t cutNs);
    // The clock started or stopped, so the time to sleep changed.
    void clockChanged();
    std::size_t pending() const;

  private:
    struct Entry {
        std::int64_t dueNs = 0;
        std::uint64_t order = 0;
        RtMidiPacket packet;
    };
    static bool later(const Entry& a, const Entry& b);
    void run();

    const RtMidiClock& m_clock;
    Deliver m_deliver;
    const std::size_t m_capacity;

    // Guarded by m_mutex: filled by senders, emptied by the scheduler thread.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Entry> m_heap;
    std::uint64_t m_nextOrder = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
