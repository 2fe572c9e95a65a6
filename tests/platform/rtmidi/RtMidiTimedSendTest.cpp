// Sends with due times finer than a millisecond, and their withdrawal.

#include "tests/platform/rtmidi/VirtualSubsystemFixture.hpp"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kMs = 1'000'000;

class RtMidiTimedSendTest : public VirtualSubsystemTest {
  protected:
    void SetUp() override {
        VirtualSubsystemTest::SetUp();
        m_device = enabledDevice();
        m_source = application("Source");
        ASSERT_EQ(rtmidiAddLink(m_source, m_device), RtMidiResult::ok);
        ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    }

    // Keys sent with their due times; the log's keys in the order they arrived.
    void sendAt(std::vector<std::pair<std::uint8_t, std::int64_t>> keysAndTimes,
                std::uint32_t group) {
        std::vector<RtMidiMessage> messages;
        std::vector<std::int64_t> times;
        for (const auto& [key, due] : keysAndTimes) {
            messages.push_back(note(m_source, key, 12345));  // the time field is not read
            times.push_back(due);
        }
        ASSERT_EQ(rtmidiSendAt(messages.data(), times.data(),
                               static_cast<std::uint32_t>(messages.size()), group),
                  RtMidiResult::ok);
    }
    std::vector<int> loggedKeys() const {
        std::vector<int> keys;
        for (const RtMidiLogEntry& entry : m_backend->log()) keys.push_back(entry.bytes[1]);
        return keys;
    }

    RtMidiHandle m_device = 0;
    RtMidiHandle m_source = 0;
};

}  // namespace

// Each message leaves at its own time to the nanosecond it was given, never before it;
// a time already past leaves at once.
TEST_F(RtMidiTimedSendTest, MessagesLeaveAtTheirOwnFineTimes) {
    const std::int64_t now = rtmidiClock().valueNs();
    const std::int64_t times[] = {now + 60 * kMs + 333'333, now + 30 * kMs + 1, now - 5 * kMs};
    sendAt({{60, times[0]}, {61, times[1]}, {62, times[2]}}, 0);
    ASSERT_TRUE(m_backend->waitForLog(3, 5s));
    EXPECT_EQ(loggedKeys(), (std::vector<int>{62, 61, 60}));
    const std::vector<RtMidiLogEntry> log = m_backend->log();
    for (int i = 1; i < 3; ++i) {
        const std::int64_t due = times[2 - i];
        EXPECT_EQ(log[i].dueNs, due);
        std::int64_t arrived = 0;
        ASSERT_TRUE(rtmidiClock().valueNsAt(log[i].at, arrived));
        EXPECT_GE(arrived, due);
    }
}

// A withdrawal drops what its group sent for the cut or later and nothing else: earlier
// messages of the group, other groups and sends without a group still leave.
TEST_F(RtMidiTimedSendTest, WithdrawalDropsOnlyTheGroupFromTheCut) {
    const std::uint32_t group = rtmidiNewGroup();
    const std::uint32_t other = rtmidiNewGroup();
    const std::int64_t now = rtmidiClock().valueNs();
    sendAt({{60, now + 100 * kMs}, {61, now + 300 * kMs}}, group);
    sendAt({{70, now + 300 * kMs}}, other);
    sendAt({{80, now + 300 * kMs}}, 0);
    std::int64_t cut = 0;
    ASSERT_EQ(rtmidiWithdraw(group, now + 200 * kMs, cut), RtMidiResult::ok);
    EXPECT_EQ(cut, now + 200 * kMs);
    ASSERT_TRUE(m_backend->waitForLog(3, 5s));
    std::this_thread::sleep_for(150ms);  // past the withdrawn message's time
    EXPECT_EQ(loggedKeys(), (std::vector<int>{60, 70, 80}));

    // The cut is never before now, and the group sends again after it.
    ASSERT_EQ(rtmidiWithdraw(group, 0, cut), RtMidiResult::ok);
    EXPECT_GE(cut, now + 300 * kMs);
    sendAt({{62, rtmidiClock().valueNs() + 20 * kMs}}, group);
    ASSERT_TRUE(m_backend->waitForLog(4, 5s));
    EXPECT_EQ(loggedKeys().back(), 62);
    std::int64_t ignored = 0;
    EXPECT_EQ(rtmidiWithdraw(0, 0, ignored), RtMidiResult::invalidParameter);
}

namespace {

// A backend that places timed messages itself and has taken some beyond any cut: it
// answers a withdrawal with a later time.
class CommittingBackend : public RtMidiVirtualBackend {
  public:
    static constexpr std::uint32_t lead = 100;
    std::uint32_t outputLeadMs() const override { return lead; }
    std::int64_t withdraw(std::uint32_t group, std::int64_t cutNs) override {
        asked = cutNs;
        return cutNs + 50 * kMs;
    }
    std::int64_t asked = 0;
};

}  // namespace

// The cut is the later of the time asked for and the backend's own; what falls before it
// still reaches the device, also from the scheduler.
TEST(RtMidiTimedSendLead, CutFollowsWhatTheBackendHasTaken) {
    auto owned = std::make_unique<CommittingBackend>();
    CommittingBackend* backend = owned.get();
    ASSERT_EQ(rtmidiInstallBackend(std::move(owned)), RtMidiResult::ok);
    const RtMidiHandle device = listInstances().at(0).handle;
    ASSERT_EQ(rtmidiEnableInstance(device, RtMidiFlags::both), RtMidiResult::ok);
    const RtMidiHandle source = createApplication("Source");
    ASSERT_EQ(rtmidiAddLink(source, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);

    const std::uint32_t group = rtmidiNewGroup();
    const std::int64_t now = rtmidiClock().valueNs();
    // Handed to the backend ahead at once (inside the lead), and later from the scheduler.
    const RtMidiMessage messages[] = {note(source, 60), note(source, 61), note(source, 62)};
    const std::int64_t times[] = {now + 50 * kMs, now + 330 * kMs, now + 400 * kMs};
    ASSERT_EQ(rtmidiSendAt(messages, times, 3, group), RtMidiResult::ok);
    std::int64_t cut = 0;
    ASSERT_EQ(rtmidiWithdraw(group, now + 300 * kMs, cut), RtMidiResult::ok);
    EXPECT_EQ(backend->asked, now + 300 * kMs);
    EXPECT_EQ(cut, now + 350 * kMs);
    ASSERT_TRUE(backend->waitForLog(2, 5s));
    std::this_thread::sleep_for(400ms);
    const std::vector<RtMidiLogEntry> log = backend->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes[1], 60);
    EXPECT_EQ(log[1].bytes[1], 61);
    EXPECT_EQ(log[1].dueNs, times[1]);
    rtmidiShutdown();
}
