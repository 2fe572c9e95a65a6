/*
 * Tracks an owning thread and a nesting depth. A request from the owner only deepens the nesting;
 * others wait until the outermost release clears the owner.
 */
#include "platform/base/IMutexSemaphore.hpp"

#include <chrono>

#include "platform/base/IException.hpp"

bool IMutexSemaphore::request(long timeoutMilliseconds) {
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m_lock);
    auto isFree = [this] { return m_owner.load() == std::thread::id(); };
    if (m_owner.load() != self) {
        if (timeoutMilliseconds < 0)
            m_freed.wait(lock, isFree);
        else if (!m_freed.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), isFree))
            return false;
        m_owner.store(self);
    }
    ++m_depth;
    return true;
}

void IMutexSemaphore::release() {
    if (!isOwnedByCurrentThread())
        throw IInvalidRequest("A mutex semaphore was released by a thread that does not own it.");
    // After two requests the first release leaves depth 1 and the semaphore owned; the second
    // frees it.
    if (--m_depth > 0) return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_owner.store(std::thread::id());
    }
    // One waiter is enough, since only one can become the owner.
    m_freed.notify_one();
}
