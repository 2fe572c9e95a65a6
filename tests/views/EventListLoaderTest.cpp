#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "tests/sequence/EventBuilders.hpp"
#include "views/EventListLoader.hpp"

namespace {

struct Deliveries {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::size_t, std::uint64_t>> done;  // rows, load

    EventListLoader::Done sink() {
        return [this](std::shared_ptr<EventListRows> rows, std::uint64_t load) {
            std::lock_guard lock(mutex);
            done.emplace_back(rows->size(), load);
            changed.notify_all();
        };
    }
    void waitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return done.size() >= count; });
    }
};

void fillNotes(IMidiTrack& track, int count) {
    for (int i = 0; i < count; ++i) {
        track.appendEvent(noteOn(i == 0 ? 0 : 1));
        track.appendEvent(makeEvent(1, kKindChannel, {0x80, 60, 0}));
    }
}

}  // namespace

// Holds the first load in its first progress call until it is asked to stop, so that a
// load is surely running when the test acts.
struct FirstLoadGate {
    EventListLoader* loader = nullptr;
    std::atomic<bool> entered{false};
    std::atomic<bool> used{false};
    EventListProgress progress() {
        return [this](int) {
            if (used.exchange(true)) return;
            entered = true;
            while (!loader->isStopRequested()) std::this_thread::yield();
        };
    }
    void waitUntilHeld() const {
        while (!entered) std::this_thread::yield();
    }
};

// A reload while a load runs ends the running one: only the last load delivers, once.
TEST(EventListLoader, ReloadsCoalesceIntoTheLastLoad) {
    IMidiTrack track(2, nullptr, nullptr);
    fillNotes(track, 200000);
    Deliveries deliveries;
    FirstLoadGate gate;
    EventListLoader loader(gate.progress(), deliveries.sink());
    gate.loader = &loader;
    loader.start(track);
    gate.waitUntilHeld();
    const std::uint64_t last = loader.start(track);
    deliveries.waitFor(1);
    loader.stop();
    std::lock_guard lock(deliveries.mutex);
    ASSERT_EQ(deliveries.done.size(), 1u);
    EXPECT_EQ(deliveries.done[0].first, 200000u);
    EXPECT_EQ(deliveries.done[0].second, last);
    EXPECT_FALSE(loader.isLoading());
}

// A stop during a load joins the loader and nothing is delivered after it.
TEST(EventListLoader, StopEndsALoadWithoutDelivery) {
    IMidiTrack track(2, nullptr, nullptr);
    fillNotes(track, 500000);
    Deliveries deliveries;
    FirstLoadGate gate;
    EventListLoader loader(gate.progress(), deliveries.sink());
    gate.loader = &loader;
    loader.start(track);
    gate.waitUntilHeld();
    loader.stop();
    EXPECT_FALSE(loader.isLoading());
    std::lock_guard lock(deliveries.mutex);
    EXPECT_TRUE(deliveries.done.empty());
}
