#include "engine/core/EngineGate.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

// A park returns only after the timer thread has left the step it is in, and keeps it
// out of the next one until lifted.
TEST(EngineGate, ParkWaitsForTheStepInProgress) {
    EngineGate gate;
    gate.setRunning(true);
    std::atomic<bool> inStep{false};
    std::atomic<int> steps{0};
    std::atomic<bool> release{false};
    std::thread timer([&] {
        while (gate.enterTimer()) {
            inStep = true;
            while (steps.load() == 0 && !release.load()) std::this_thread::sleep_for(1ms);
            ++steps;
            inStep = false;
            gate.leaveTimer();
            gate.sleepUntil(EngineGate::Clock::now() + 1ms);
        }
    });
    while (!inStep.load()) std::this_thread::sleep_for(1ms);
    std::atomic<bool> parked{false};
    std::thread gui([&] {
        gate.park();
        parked = true;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(parked.load());
    release = true;
    gui.join();
    EXPECT_TRUE(parked.load());
    EXPECT_FALSE(inStep.load());
    const int seen = steps.load();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(steps.load(), seen);
    gate.unpark();
    while (steps.load() == seen) std::this_thread::sleep_for(1ms);
    gate.stop();
    timer.join();
}

// A refill is handed to the merge thread once however often it is asked for, and a
// cancelled one never runs.
TEST(EngineGate, RefillRunsOnceAndCancelDropsIt) {
    EngineGate gate;
    std::atomic<int> refills{0};
    gate.park();
    gate.requestRefill();
    gate.requestRefill();
    EXPECT_TRUE(gate.refillPending());
    gate.cancelRefill();
    EXPECT_FALSE(gate.refillPending());
    std::thread merge([&] {
        while (gate.enterMerge()) {
            ++refills;
            gate.leaveMerge();
        }
    });
    gate.unpark();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(refills.load(), 0);
    // Both requests land while the merge thread is held, so neither can follow a finished one.
    gate.park();
    gate.requestRefill();
    gate.requestRefill();
    gate.unpark();
    while (gate.refillPending()) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(refills.load(), 1);
    gate.stop();
    merge.join();
}

// Switching stepping off wakes a sleeping timer thread at once, and a stop ends every wait.
TEST(EngineGate, SleepEndsWhenSteppingStopsAndStopEndsWaits) {
    EngineGate gate;
    gate.setRunning(true);
    const auto before = EngineGate::Clock::now();
    std::thread sleeper([&] { EXPECT_TRUE(gate.sleepUntil(EngineGate::Clock::now() + 10s)); });
    std::this_thread::sleep_for(20ms);
    gate.setRunning(false);
    sleeper.join();
    EXPECT_LT(EngineGate::Clock::now() - before, 5s);
    std::thread waiter([&] { EXPECT_FALSE(gate.enterTimer()); });
    std::this_thread::sleep_for(20ms);
    gate.stop();
    waiter.join();
}
