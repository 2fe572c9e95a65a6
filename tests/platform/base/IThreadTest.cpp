#include "platform/base/IThread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "platform/base/IEventSemaphore.hpp"
#include "platform/base/IException.hpp"

namespace {

class Worker {
  public:
    void work() {
        ran = IThread::current() != nullptr;
        while (!IThread::stopRequested()) gate.wait();
    }
    std::atomic<bool> ran{false};
    IEventSemaphore gate;
};

}  // namespace

// A member function runs on the thread; the thread counts as started until it returns.
TEST(IThread, RunsAMemberFunctionUntilAskedToStop) {
    Worker worker;
    IThread thread;
    EXPECT_FALSE(thread.isStarted());
    thread.start(&worker, &Worker::work);
    EXPECT_TRUE(thread.isStarted());
    thread.stop();
    EXPECT_FALSE(thread.isStarted());
    EXPECT_TRUE(worker.ran.load());
    EXPECT_TRUE(thread.isStopRequested());
}

// Any callable runs; a thread that ended may start again, one that runs may not.
TEST(IThread, StartsAnyCallableAndRefusesASecondStartWhileRunning) {
    IThread thread;
    IEventSemaphore release;
    int runs = 0;  // read after waitForEnd only
    thread.start([&] {
        ++runs;
        release.wait();
    });
    EXPECT_THROW(thread.start([] {}), IInvalidRequest);
    release.post();
    thread.waitForEnd();
    thread.start([&] { ++runs; });
    thread.join();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(thread.isStopRequested());
}

// A stop request ends IThread::sleep early with false; a full sleep gives true.
TEST(IThread, StopRequestEndsSleep) {
    std::atomic<int> result{-1};
    IEventSemaphore asleep;
    IThread thread;
    thread.start([&] {
        asleep.post();
        result = IThread::sleep(600000) ? 1 : 0;
    });
    asleep.wait();
    thread.stop();
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(IThread::sleep(1));  // not on an IThread: plain sleep
}

// A wait of one's own registered through StopWake is woken by the stop request.
TEST(IThread, StopWakeWakesAnOwnWait) {
    std::mutex mutex;
    std::condition_variable condition;
    std::atomic<bool> woke{false};
    IThread thread;
    thread.start([&] {
        IThread::StopWake wake([&] {
            std::lock_guard<std::mutex> lock(mutex);
            condition.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        condition.wait(lock, [] { return IThread::stopRequested(); });
        woke = true;
    });
    thread.stop();
    EXPECT_TRUE(woke.load());
}

// Destroying the object of a running thread asks it to stop and waits for it.
TEST(IThread, DestructorStopsAndJoins) {
    std::atomic<bool> ended{false};
    {
        IThread thread;
        thread.start([&] {
            IEventSemaphore never;
            never.wait();
            ended = true;
        });
    }
    EXPECT_TRUE(ended.load());
}

// What the body throws comes back, once, from waitForEnd.
TEST(IThread, WaitForEndRethrowsTheBodysException) {
    IThread thread;
    thread.start([] { throw IAccessError("disk gone"); });
    EXPECT_THROW(thread.waitForEnd(), IAccessError);
    EXPECT_NO_THROW(thread.waitForEnd());
    thread.start([] { throw std::runtime_error("plain"); });
    EXPECT_THROW(thread.waitForEnd(), std::runtime_error);
}

// Time-critical scheduling never stops the thread from running, granted or not.
TEST(IThread, TimeCriticalFallsBackSilently) {
    IThread before;
    EXPECT_TRUE(before.setTimeCritical());  // remembered for the start
    std::atomic<bool> ran{false};
    before.start([&] { ran = true; });
    before.waitForEnd();
    EXPECT_TRUE(ran.load());

    IThread running;
    IEventSemaphore release;
    running.start([&] { release.wait(); });
    bool granted = running.setTimeCritical();
    release.post();
    running.waitForEnd();
    SUCCEED() << "SCHED_FIFO " << (granted ? "granted" : "refused");
}

// A thread cannot wait for its own end; outside an IThread nothing is stop-requested.
TEST(IThread, ThreadCannotJoinItself) {
    EXPECT_EQ(IThread::current(), nullptr);
    EXPECT_FALSE(IThread::stopRequested());
    IThread thread;
    std::atomic<bool> refused{false};
    thread.start([&] {
        try {
            thread.waitForEnd();
        } catch (const IInvalidRequest&) {
            refused = true;
        }
        thread.stop();  // only requests on its own thread
    });
    thread.waitForEnd();
    EXPECT_TRUE(refused.load());
}
