#include "platform/base/IMutexSemaphore.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/IException.hpp"

// Two threads that change a plain counter under the lock never lose an update.
TEST(IMutexSemaphore, LockExcludesOtherThreads) {
    IMutexSemaphore mutex;
    long counter = 0;  // guarded by mutex
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            IMutexSemaphore::Lock lock(mutex);
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

// The owner may request again; the semaphore is free only after as many releases.
TEST(IMutexSemaphore, OwnerNestsRequests) {
    IMutexSemaphore mutex;
    mutex.request();
    ASSERT_TRUE(mutex.request(0));
    auto otherGets = [&] {
        bool got = false;
        std::thread other([&] {
            got = mutex.request(10);
            if (got) mutex.release();
        });
        other.join();
        return got;
    };
    mutex.release();
    EXPECT_TRUE(mutex.isOwnedByCurrentThread());
    EXPECT_FALSE(otherGets());
    mutex.release();
    EXPECT_FALSE(mutex.isOwnedByCurrentThread());
    EXPECT_TRUE(otherGets());
}

// A release by a thread that does not hold the semaphore is refused.
TEST(IMutexSemaphore, ReleaseByNonOwnerThrows) {
    IMutexSemaphore mutex;
    EXPECT_THROW(mutex.release(), IInvalidRequest);
    mutex.request();
    bool refused = false;
    std::thread other([&] {
        try {
            mutex.release();
        } catch (const IInvalidRequest&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    mutex.release();
}
