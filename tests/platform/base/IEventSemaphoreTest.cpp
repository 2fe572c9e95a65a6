#include "platform/base/IEventSemaphore.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/base/IThread.hpp"

// A posted semaphore lets every wait through until it is reset.
TEST(IEventSemaphore, StaysPostedUntilReset) {
    IEventSemaphore semaphore;
    EXPECT_FALSE(semaphore.wait(0));
    semaphore.post();
    EXPECT_TRUE(semaphore.isPosted());
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait());
    semaphore.reset();
    EXPECT_FALSE(semaphore.wait(0));
    IEventSemaphore posted(true);
    EXPECT_TRUE(posted.wait(0));
}

// A timed wait on a semaphore nobody posts ends false after about its time.
TEST(IEventSemaphore, TimedWaitEndsFalse) {
    IEventSemaphore semaphore;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.wait(30));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
}

// One post releases every thread that waits, not only one.
TEST(IEventSemaphore, PostReleasesEveryWaiter) {
    IEventSemaphore semaphore;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) waiters.emplace_back([&] { released += semaphore.wait() ? 1 : 0; });
    semaphore.post();
    for (auto& waiter : waiters) waiter.join();
    EXPECT_EQ(released.load(), 4);
}

// stop() wakes every waiter with false and makes later waits fail at once, even posted.
TEST(IEventSemaphore, StopWakesEveryWaiterAndWinsOverPost) {
    IEventSemaphore semaphore;
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) waiters.emplace_back([&] { woken += semaphore.wait() ? 0 : 1; });
    semaphore.stop();
    for (auto& waiter : waiters) waiter.join();
    EXPECT_EQ(woken.load(), 3);
    semaphore.post();
    EXPECT_TRUE(semaphore.isStopped());
    EXPECT_FALSE(semaphore.wait());
}

// A stop request of the waiting IThread ends its wait without any post, whether the
// request comes before or during the wait.
TEST(IEventSemaphore, ThreadStopRequestEndsTheWait) {
    IEventSemaphore never;
    IEventSemaphore entered;
    std::atomic<int> results{0};
    IThread thread;
    thread.start([&] {
        entered.post();
        if (!never.wait()) ++results;
        if (!never.wait()) ++results;  // the request stands: returns at once
    });
    ASSERT_TRUE(entered.wait());
    thread.stop();
    EXPECT_EQ(results.load(), 2);
    EXPECT_FALSE(never.isStopped());  // the semaphore itself stays usable
}
