#include "engine/transport/IMidiEngine.hpp"

#include <chrono>

#include "tests/engine/transport/TransportFixture.hpp"

using namespace std::chrono_literals;

class MidiEngineTest : public TransportTest {};

// Destroying the core while its input thread sits in the subsystem's retrieve ends all
// three threads promptly; nothing is killed.
TEST_F(MidiEngineTest, DestroyingTheCoreEndsItsBlockedThreads) {
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        auto engine = std::make_unique<IMidiEngine>(m_midi.get(), 5);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3s);
}

// More messages than one refill holds all reach the device, in order, at most 127 to a
// send, with refills on the merge thread while the timer plays.
TEST_F(MidiEngineTest, LongRunsOfDueMessagesAllArriveInOrder) {
    addTrack(0);
    for (int i = 0; i < 1500; ++i) note(2, (i / 100) * 48, 1, i % 100);
    makeTransport();
    m_backend->setLogLimit(10000);
    m_transport->playFrom();
    ASSERT_TRUE(m_backend->waitForLog(3000, 5s));
    int previous = -1;
    int group = 0;
    for (const Delivered& d : noteOns()) {
        if (d.data1 <= previous) ++group;
        previous = d.data1;
    }
    EXPECT_EQ(group, 14);  // 15 groups of 100 rising keys
    m_transport->stop();
}

// A time signature in the song changes the meter the core reports and the bar length
// the position counts: in 3/4, bar 2 begins after three beats.
TEST_F(MidiEngineTest, TimeSignatureChangesTheBars) {
    addTrack(0);
    timeSignature(0, 3, 2);
    note(2, 0, 100, 60);
    note(2, 1440, 100, 62);
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 2; }, 3s));
    pumpFor(50ms);
    EXPECT_EQ(m_transport->engine()->numerator(), 3);
    EXPECT_EQ(m_transport->bar(), 2);
    EXPECT_GE(m_notices.count(kNotifyMeter), 1);
    m_transport->stop();
}
