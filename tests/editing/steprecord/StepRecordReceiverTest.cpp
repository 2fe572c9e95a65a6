// The receive thread on the virtual device: what it enters, where it listens, and that
// closing ends it whatever it is doing and takes back what it made.

#include "editing/StepRecordReceiver.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>

#include "editing/StepRecordSession.hpp"
#include "tests/editing/steprecord/PlacedNotes.hpp"
#include "tests/editing/steprecord/StepRecordMidiFixture.hpp"

using namespace std::chrono_literals;

namespace {

// Ends the receiver on another thread. A close that does not come back within the bound
// would hang the test program, so it ends the program with a message instead.
bool closesInBoundedTime(std::unique_ptr<StepRecordReceiver>& receiver) {
    auto closed = std::async(std::launch::async, [&receiver] { receiver.reset(); });
    if (closed.wait_for(10s) == std::future_status::ready) return true;
    std::fprintf(stderr, "closing the step-record receiver hung\n");
    std::_Exit(1);
}

using StepRecordReceiverTest = StepRecordMidiTest;

}  // namespace

// A chord played within a few milliseconds lands on one position; a note 100 ms later
// moves one step on; notes of another channel and note-offs of either form enter nothing.
TEST_F(StepRecordReceiverTest, EntersChordsAndIgnoresTheRest) {
    StepRecordSession session(meterMap, 480);
    std::atomic<int> posts{0};
    auto receiver = std::make_unique<StepRecordReceiver>(*m_midi, -1, 0, session,
                                                         [&posts] { posts.fetch_add(1); });
    ASSERT_TRUE(receiver->isReceiving());
    for (int key : {60, 64, 67}) noteOn(key);
    std::this_thread::sleep_for(100ms);
    noteOn(72);
    noteOn(65, 1);
    play(0, {0x80, 60, 0});
    play(0, {0x90, 64, 0});
    play(0, {0xB0, 7, 90});
    std::this_thread::sleep_for(100ms);
    noteOn(74);
    ASSERT_TRUE(waitUntil([&] { return noteOnsOf(session).size() >= 5; }));
    EXPECT_EQ(noteOnsOf(session),
              (std::vector<Placed>{{0, 60}, {0, 64}, {0, 67}, {1920, 72}, {3840, 74}}));
    EXPECT_EQ(session.recordedEvents().numberOfElements(), 10u);
    EXPECT_GE(posts.load(), 1);
    EXPECT_EQ(session.displayText(), "003:01:3840");
}

// The thread listens to the device of the track's port; a track without a port, or with
// a port that has no instance, listens to the selected input. Input of another device
// enters nothing.
TEST_F(StepRecordReceiverTest, ListensToTheTracksPortOrTheSelectedInput) {
    const struct {
        int port;
        std::size_t device;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {5, 0}};
    for (const auto& c : cases) {
        StepRecordSession session(meterMap, 480);
        auto receiver = std::make_unique<StepRecordReceiver>(*m_midi, c.port, 0, session, nullptr);
        EXPECT_EQ(receiver->source(), long(m_midi->hardwareInstanceAt(int(c.device))))
            << "port " << c.port;
        noteOn(50, 0, 1 - c.device);
        noteOn(60, 0, c.device);
        ASSERT_TRUE(waitUntil([&] { return !noteOnsOf(session).empty(); })) << "port " << c.port;
        EXPECT_EQ(noteOnsOf(session), (std::vector<Placed>{{0, 60}})) << "port " << c.port;
        ASSERT_TRUE(closesInBoundedTime(receiver));
    }
}

// Closing right after opening, while idle, and while a block is being handled ends the
// thread (the last after that block) and removes the instance it made.
TEST_F(StepRecordReceiverTest, ClosingEndsTheThreadAndRemovesItsInstance) {
    enum When { atOnce, idle, midBlock };
    for (When when : {atOnce, idle, midBlock}) {
        const int before = instanceCount();
        StepRecordSession session(meterMap, 480);
        std::promise<void> inBlock;
        std::atomic<bool> signalled{false};
        auto receiver = std::make_unique<StepRecordReceiver>(*m_midi, -1, 0, session, [&] {
            if (signalled.exchange(true)) return;
            inBlock.set_value();
            std::this_thread::sleep_for(200ms);  // a slow block
        });
        EXPECT_EQ(instanceCount(), before + 1);
        if (when == idle) std::this_thread::sleep_for(50ms);
        if (when == midBlock) {
            noteOn(60);
            ASSERT_EQ(inBlock.get_future().wait_for(10s), std::future_status::ready);
        }
        ASSERT_TRUE(closesInBoundedTime(receiver)) << "case " << when;
        EXPECT_EQ(instanceCount(), before) << "case " << when;
    }
}

// An instance that cannot be made or linked, or a retrieve that keeps failing, leaves a
// receiver that hears nothing, and it still closes and leaves no instance behind.
TEST_F(StepRecordReceiverTest, FailuresOfTheSubsystemHearNothing) {
    const struct {
        const char* name;
        RtMidiOperation operation;
        int times;
        bool receiving;
    } cases[] = {{"create", RtMidiOperation::createInstance, 1, false},
                 {"link", RtMidiOperation::addLink, 1, true},
                 {"retrieve", RtMidiOperation::retrieve, 1000, true}};
    for (const auto& c : cases) {
        const int before = instanceCount();
        m_backend->arrangeResult(c.operation, RtMidiResult::hardwareFailure, c.times);
        StepRecordSession session(meterMap, 480);
        auto receiver = std::make_unique<StepRecordReceiver>(*m_midi, -1, 0, session, nullptr);
        EXPECT_EQ(receiver->isReceiving(), c.receiving) << c.name;
        noteOn(60);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(session.recordedEvents().numberOfElements(), 0u) << c.name;
        ASSERT_TRUE(closesInBoundedTime(receiver)) << c.name;
        EXPECT_EQ(instanceCount(), before) << c.name;
        m_backend->arrangeResult(c.operation, RtMidiResult::ok, 0);
    }
}
