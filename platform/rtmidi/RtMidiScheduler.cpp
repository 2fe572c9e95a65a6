/*
 * Runs one thread that sleeps until the earliest entry of a heap is due and then passes packets to
 * the callback. Senders on other threads add and withdraw entries under m_mutex and wake the
 * thread, since the earliest time may have changed. Due times are clock times, turned into
 * steady-clock instants anew at each turn of the loop, so a started or stopped clock takes effect
 * after clockChanged. stop ends the thread, and start can launch it again.
 */
#include "platform/rtmidi/RtMidiScheduler.hpp"

#include "platform/rtmidi/RtMidiResult.hpp"

#include <algorithm>
#include <system_error>

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

namespace {

// Lateness of scheduled sends is what a listener hears, so the thread asks for real-time
// scheduling; without the right to it the thread stays at normal priority.
void tryRealTimePriority() {
    sched_param parameter{};
    parameter.sched_priority = sched_get_priority_min(SCHED_FIFO) + 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter);
    // Without it, at normal priority, each wake-up may come up to 50 us late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

}  // namespace

RtMidiScheduler::RtMidiScheduler(const RtMidiClock& clock, Deliver deliver, std::size_t capacity)
    : m_clock(clock), m_deliver(std::move(deliver)), m_capacity(capacity) {}

RtMidiScheduler::~RtMidiScheduler() {
    stop();
}

// The heap functions put the greatest element in front, so comparing by later puts the earliest
// there. Of two entries due at 500, the one with the lower order leaves first.
bool RtMidiScheduler::later(const Entry& a, const Entry& b) {
    return a.dueNs != b.dueNs ? a.dueNs > b.dueNs : a.order > b.order;
}

int RtMidiScheduler::start() {
    std::lock_guard lock(m_mutex);
    if (m_thread.joinable()) return RtMidiResult::ok;
    m_stopping = false;
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return RtMidiResult::subsystemFailure;
    }
    return RtMidiResult::ok;
}

void RtMidiScheduler::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_heap.clear();
    }
    m_wake.notify_all();
    // Joined with the lock released, because run needs it to see m_stopping. A call from the
    // scheduler thread skips the join, as a thread cannot join itself.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool RtMidiScheduler::hasRoomFor(std::size_t count) const {
    std::lock_guard lock(m_mutex);
    return !m_stopping && m_heap.size() + count <= m_capacity;
}

bool RtMidiScheduler::schedule(std::int64_t dueNs, RtMidiPacket&& packet) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_heap.size() >= m_capacity) return false;
        m_heap.push_back(Entry{dueNs, m_nextOrder++, std::move(packet)});
        std::push_heap(m_heap.begin(), m_heap.end(), later);
    }
    m_wake.notify_one();
    return true;
}

std::size_t RtMidiScheduler::withdraw(std::uint32_t group, std::int64_t cutNs) {
    std::size_t removed = 0;
    {
        std::lock_guard lock(m_mutex);
        removed = std::erase_if(m_heap, [&](const Entry& entry) {
            return entry.packet.group == group && entry.dueNs >= cutNs;
        });
        // Erasing from the middle breaks the heap order, which pop_heap relies on.
        if (removed > 0) std::make_heap(m_heap.begin(), m_heap.end(), later);
    }
    if (removed > 0) m_wake.notify_all();
    return removed;
}

// run holds the lock from its look at the clock until it sleeps. Taking it here, even for nothing,
// means the notice cannot fall in between and be lost.
void RtMidiScheduler::clockChanged() {
    { std::lock_guard lock(m_mutex); }
    m_wake.notify_all();
}

std::size_t RtMidiScheduler::pending() const {
    std::lock_guard lock(m_mutex);
    return m_heap.size();
}

// Everything due by now leaves in one go, in order, so that a chord does not wait for a
// wake-up per note.
void RtMidiScheduler::run() {
    tryRealTimePriority();
    constexpr std::size_t mostAtOnce = 256;
    std::vector<RtMidiPacket> due;
    due.reserve(mostAtOnce);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        RtMidiClock::SteadyClock::time_point instant;
        if (m_heap.empty() || !m_clock.instantOfNs(m_heap.front().dueNs, instant)) {
            m_wake.wait(lock);  // nothing pending, or the clock stands still
            continue;
        }
        const auto now = RtMidiClock::SteadyClock::now();
        if (now < instant) {
            m_wake.wait_until(lock, instant);
            continue;
        }
        while (!m_heap.empty() && due.size() < mostAtOnce &&
               m_clock.instantOfNs(m_heap.front().dueNs, instant) && instant <= now) {
            std::pop_heap(m_heap.begin(), m_heap.end(), later);
            due.push_back(std::move(m_heap.back().packet));
            m_heap.pop_back();
        }
        // The callback takes the router's lock, and senders hold that lock while calling schedule,
        // so delivering with m_mutex held could deadlock.
        lock.unlock();
        for (RtMidiPacket& packet : due) m_deliver(packet);
        due.clear();
        lock.lock();
    }
}
