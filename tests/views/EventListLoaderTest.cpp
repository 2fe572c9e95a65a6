#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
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

// A reload while a load runs ends the running one: only the last load delivers, once.
TEST(EventListLoader, ReloadsCoalesceIntoTheLastLoad) {
    IMidiTrack track(2, nullptr, nullptr);
    fillNotes(track, 200000);
    Deliveries deliveries;
    EventListLoader loader(nullptr, deliveries.sink());
    loader.start(track);
    loader.start(track);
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
    std::atomic<int> lastTick{-1};
    EventListLoader loader([&](int tick) { lastTick = tick; }, deliveries.sink());
    loader.start(track);
    loader.stop();
    EXPECT_FALSE(loader.isLoading());
    std::lock_guard lock(deliveries.mutex);
    EXPECT_TRUE(deliveries.done.empty());
    EXPECT_LT(lastTick.load(), 49);
}
