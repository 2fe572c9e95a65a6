// What the engine hands the subsystem ahead of its time, seen at the virtual device: taken
// back on stop and locate, handed again once on a tempo change and a pause.

#include <map>

#include "engine/transport/IMidiTimerServices.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "tests/engine/transport/TransportFixture.hpp"

using namespace std::chrono_literals;

namespace {

class HandedAheadTest : public TransportTest {
  protected:
    // A note every `spacing` ticks from `from` on, keys counting up from `key`.
    void denseNotes(int from, int count, int spacing, int key) {
        for (int i = 0; i < count; ++i) note(2, from + i * spacing, spacing / 2, key + i % 24);
    }
    // The steady time when the device logged its last message.
    std::chrono::steady_clock::time_point lastArrival() const {
        const std::vector<RtMidiLogEntry> log = m_backend->log();
        return log.empty() ? std::chrono::steady_clock::time_point{} : log.back().at;
    }
    // Every note that sounded ended: per key and channel, no note-on after its last note-off.
    bool nothingSounds() const {
        std::map<int, bool> sounding;
        for (const Delivered& d : delivered()) {
            const int note = (d.status & 0x0F) * 128 + d.data1;
            if ((d.status & 0xF0) == 0x90 && d.data2 > 0) sounding[note] = true;
            if ((d.status & 0xF0) == 0x80 || ((d.status & 0xF0) == 0x90 && d.data2 == 0))
                sounding[note] = false;
        }
        for (const auto& [note, on] : sounding)
            if (on) return false;
        return true;
    }
    std::vector<int> noteOnKeys() const {
        std::vector<int> keys;
        for (const Delivered& d : noteOns()) keys.push_back(d.data1);
        return keys;
    }
};

}  // namespace

// After a stop mid-passage nothing more arrives, and every note that sounded was ended.
TEST_F(HandedAheadTest, StopLeavesNothingToArriveAfterIt) {
    addTrack(0);
    denseNotes(0, 1000, 2, 40);  // a note every 2 ms
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 100; }, 3s));
    m_transport->stop();
    const auto stopped = std::chrono::steady_clock::now();
    const std::size_t count = m_backend->logSize();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(m_backend->logSize(), count);
    EXPECT_LE(lastArrival(), stopped);
    EXPECT_TRUE(nothingSounds());
}

// A locate while playing drops what was handed ahead from the old place: after it only
// the notes of the target bar arrive.
TEST_F(HandedAheadTest, LocateDropsWhatWasHandedFromTheOldPlace) {
    addTrack(0);
    denseNotes(0, 1920, 2, 40);     // bars 1 and 2, keys 40-63
    denseNotes(3840, 960, 2, 100);  // bar 3, keys 100-123
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 50; }, 3s));
    ASSERT_EQ(m_transport->locate(2), 0);
    const std::size_t before = noteOns().size();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= before + 50; }, 3s));
    m_transport->stop();
    const std::vector<Delivered> ons = noteOns();
    for (std::size_t i = before; i < ons.size(); ++i)
        ASSERT_GE(ons[i].data1, 100) << "note " << i << " came from the old place";
}

// A tempo change while playing takes back what was handed at the old tempo and hands it
// again at the new one: every note arrives once, in order, spaced at the new tempo.
TEST_F(HandedAheadTest, TempoChangeHandsTheRestAgainOnce) {
    addTrack(0);
    denseNotes(0, 120, 6, 40);  // a note every 6.25 ms at 120 bpm
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 20; }, 3s));
    m_transport->setTempo(60);
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 120; }, 5s));
    pumpFor(100ms);
    m_transport->stop();
    std::vector<int> expected;
    for (int i = 0; i < 120; ++i) expected.push_back(40 + i % 24);
    EXPECT_EQ(noteOnKeys(), expected);
    const std::vector<Delivered> ons = noteOns();
    ASSERT_EQ(ons.size(), 120u);
    EXPECT_NEAR(static_cast<int>(ons[119].clockMs - ons[79].clockMs), 500, 30);
}

// A pause takes back what was handed ahead; the resume hands it again, so each note
// arrives exactly once.
TEST_F(HandedAheadTest, PauseAndResumeDeliverEachNoteOnce) {
    addTrack(0);
    denseNotes(0, 240, 4, 40);  // a note every 4 ms for a second
    makeTransport();
    m_transport->playFrom();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 60; }, 3s));
    m_transport->togglePlay();
    const std::size_t paused = m_backend->logSize();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(m_backend->logSize(), paused);
    m_transport->togglePlay();
    ASSERT_TRUE(pumpUntil([&] { return noteOns().size() >= 240; }, 3s));
    pumpFor(100ms);
    m_transport->stop();
    std::vector<int> expected;
    for (int i = 0; i < 240; ++i) expected.push_back(40 + i % 24);
    EXPECT_EQ(noteOnKeys(), expected);
}
