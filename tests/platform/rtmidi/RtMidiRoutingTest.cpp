#include "tests/platform/rtmidi/VirtualSubsystemFixture.hpp"

#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
class RtMidiRoutingTest : public VirtualSubsystemTest {};
}  // namespace

// One send reaches every target of the source's links: the device gets the message's
// bytes, each application instance a record naming the source, stamped with the clock.
TEST_F(RtMidiRoutingTest, SendFansOutAlongEveryLink) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    const RtMidiHandle b = application("B");
    const RtMidiHandle c = application("C");
    for (const RtMidiHandle target : {device, b, c})
        ASSERT_EQ(rtmidiAddLink(a, target), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    std::this_thread::sleep_for(3ms);

    const RtMidiMessage sent = note(a, 60);
    ASSERT_EQ(rtmidiSend(&sent, 1), RtMidiResult::ok);

    const std::vector<RtMidiLogEntry> log = m_backend->log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0x90, 60, 100}));
    for (const RtMidiHandle target : {b, c}) {
        const std::vector<RtMidiMessage> got = retrieveAll(target);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].instance, a);
        EXPECT_EQ(got[0].status, 0x90);
        EXPECT_EQ(got[0].data1, 60);
        EXPECT_GT(got[0].time, 0);
        EXPECT_LE(static_cast<std::uint32_t>(got[0].time), rtmidiClock().milliseconds());
    }
    EXPECT_TRUE(queueIsEmpty(a));
}

// A device is sent only the bytes of the message: a program change is two bytes, whatever
// stands in the unused fields.
TEST_F(RtMidiRoutingTest, DeviceGetsOnlyTheMessagesBytes) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    RtMidiMessage program;
    program.instance = a;
    program.status = 0xC3;
    program.data1 = 17;
    program.data2 = 0xEE;
    program.data3 = 0xDD;
    RtMidiMessage clock;
    clock.instance = a;
    clock.status = 0xF8;
    const RtMidiMessage batch[] = {program, clock};
    ASSERT_EQ(rtmidiSend(batch, 2), RtMidiResult::ok);
    const std::vector<RtMidiLogEntry> log = m_backend->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0xC3, 17}));
    EXPECT_EQ(log[1].bytes, (std::vector<std::uint8_t>{0xF8}));
}

// A batch with one bad message (bad data byte, status below 0x80, unknown source) is
// refused whole: nothing of it reaches a device or a program.
TEST_F(RtMidiRoutingTest, RefusedSendSendsNothing) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    const RtMidiHandle b = application("B");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(a, b), RtMidiResult::ok);

    RtMidiMessage badData = note(a, 0x80);
    RtMidiMessage badStatus = note(a, 60);
    badStatus.status = 0x45;
    RtMidiMessage badSource = note(4242, 60);
    const struct {
        RtMidiMessage last;
        int expected;
    } cases[] = {
        {badData, RtMidiResult::invalidMessage},
        {badStatus, RtMidiResult::invalidMessage},
        {badSource, RtMidiResult::invalidInstance},
    };
    for (const auto& c : cases) {
        const RtMidiMessage batch[] = {note(a, 60), note(a, 62, 0x7FFFFFF), c.last};
        EXPECT_EQ(rtmidiSend(batch, 3), c.expected);
    }
    EXPECT_EQ(m_backend->logSize(), 0u);
    EXPECT_TRUE(queueIsEmpty(b));
    EXPECT_EQ(rtmidiSend(nullptr, 1), RtMidiResult::invalidParameter);
}

// A source disabled for sending is refused; a target disabled for receiving hears nothing.
TEST_F(RtMidiRoutingTest, DisabledInstancesNeitherSendNorReceive) {
    const RtMidiHandle device = hardware();
    ASSERT_EQ(rtmidiEnableInstance(device, RtMidiFlags::send), RtMidiResult::ok);
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    const RtMidiMessage sent = note(a, 60);
    EXPECT_EQ(rtmidiSend(&sent, 1), RtMidiResult::ok);
    EXPECT_EQ(m_backend->logSize(), 0u);  // the device was not enabled for receiving

    ASSERT_EQ(rtmidiDisableInstance(a, RtMidiFlags::send), RtMidiResult::ok);
    EXPECT_EQ(rtmidiSend(&sent, 1), RtMidiResult::notEnabled);
}

// The empty message wakes a program over a link but never reaches a device.
TEST_F(RtMidiRoutingTest, EmptyMessageWakesProgramsOnly) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle stop = application("Stop");
    const RtMidiHandle input = application("Input");
    ASSERT_EQ(rtmidiAddLink(stop, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(stop, input), RtMidiResult::ok);

    auto woken = std::async(std::launch::async, [&] { return retrieveAll(input); });
    std::this_thread::sleep_for(10ms);
    RtMidiMessage empty;
    empty.instance = stop;
    ASSERT_EQ(rtmidiSend(&empty, 1), RtMidiResult::ok);
    ASSERT_EQ(woken.wait_for(5s), std::future_status::ready);
    const std::vector<RtMidiMessage> got = woken.get();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].instance, stop);
    EXPECT_EQ(got[0].status, 0);
    EXPECT_EQ(m_backend->logSize(), 0u);
}

// A device linked back to itself hears what it is sent: the message goes out and comes
// back as the device's input along its links, waking a blocked retrieve, once only.
TEST_F(RtMidiRoutingTest, LoopedBackDeviceWakesBlockedRetrieve) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle output = application("Out");
    const RtMidiHandle input = application("In");
    ASSERT_EQ(rtmidiAddLink(output, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(device, input), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(device, device), RtMidiResult::ok);

    auto woken = std::async(std::launch::async, [&] { return retrieveAll(input); });
    std::this_thread::sleep_for(10ms);
    const RtMidiMessage sent = note(output, 64);
    ASSERT_EQ(rtmidiSend(&sent, 1), RtMidiResult::ok);
    ASSERT_EQ(woken.wait_for(5s), std::future_status::ready);
    const std::vector<RtMidiMessage> got = woken.get();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].instance, device);
    EXPECT_EQ(got[0].data1, 64);
    EXPECT_EQ(m_backend->logSize(), 1u);
    EXPECT_TRUE(queueIsEmpty(input));
}

// Device input travels along the device's links when it is enabled for sending; bytes
// that are no whole message are dropped.
TEST_F(RtMidiRoutingTest, DeviceInputReachesLinkedPrograms) {
    const RtMidiHandle device = hardware();
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiAddLink(device, a), RtMidiResult::ok);
    m_backend->injectInput(0, {0x90, 1, 2});
    EXPECT_TRUE(queueIsEmpty(a));  // not enabled for sending yet

    ASSERT_EQ(rtmidiEnableInstance(device, RtMidiFlags::send), RtMidiResult::ok);
    m_backend->injectInput(0, {0x90, 1});
    m_backend->injectInput(0, {0x90, 0x81, 2});
    m_backend->injectInput(0, {0xB0, 7, 99});
    m_backend->injectInput(5, {0xB0, 7, 99});
    const std::vector<RtMidiMessage> got = retrieveAll(a);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].instance, device);
    EXPECT_EQ(got[0].status, 0xB0);
    EXPECT_EQ(got[0].data2, 99);
}

// Retrieve hands out as many whole records as the capacity holds and keeps the rest;
// a capacity below one record, or a hardware instance, is refused.
TEST_F(RtMidiRoutingTest, RetrieveHandsOutWhatFits) {
    const RtMidiHandle a = application("A");
    const RtMidiHandle b = application("B");
    ASSERT_EQ(rtmidiAddLink(a, b), RtMidiResult::ok);
    const RtMidiMessage batch[] = {note(a, 1), note(a, 2), note(a, 3)};
    ASSERT_EQ(rtmidiSend(batch, 3), RtMidiResult::ok);

    std::vector<RtMidiMessage> first = retrieveAll(b, 40);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].data1, 2);
    std::vector<RtMidiMessage> rest = retrieveAll(b);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].data1, 3);

    RtMidiMessage buffer[2];
    std::uint32_t bytes = 15;
    EXPECT_EQ(rtmidiRetrieve(b, buffer, bytes), RtMidiResult::bufferTooSmall);
    EXPECT_EQ(bytes, 0u);
    bytes = sizeof buffer;
    EXPECT_EQ(rtmidiRetrieve(hardware(), buffer, bytes), RtMidiResult::invalidParameter);
    bytes = sizeof buffer;
    EXPECT_EQ(rtmidiRetrieve(7777, buffer, bytes), RtMidiResult::invalidInstance);
}

// A blocked retrieve ends without input on a stop request, on the caller's stop token,
// when its instance is deleted, and when the subsystem shuts down.
TEST_F(RtMidiRoutingTest, BlockedRetrieveIsStoppable) {
    const RtMidiHandle a = application("A");
    const auto blocked = [](RtMidiHandle instance, std::stop_token token = {}) {
        return std::async(std::launch::async, [=] {
            RtMidiMessage buffer[4];
            std::uint32_t bytes = sizeof buffer;
            return rtmidiRetrieve(instance, buffer, bytes, 0, token);
        });
    };
    {
        auto waiting = blocked(a);
        std::this_thread::sleep_for(10ms);
        ASSERT_EQ(rtmidiStopRetrieve(a), RtMidiResult::ok);
        ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(waiting.get(), RtMidiResult::interrupted);
    }
    {
        std::stop_source source;
        auto waiting = blocked(a, source.get_token());
        std::this_thread::sleep_for(10ms);
        source.request_stop();
        ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(waiting.get(), RtMidiResult::interrupted);
    }
    {
        auto waiting = blocked(a);
        std::this_thread::sleep_for(10ms);
        ASSERT_EQ(rtmidiDeleteInstance(a), RtMidiResult::ok);
        ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(waiting.get(), RtMidiResult::invalidInstance);
    }
    {
        auto waiting = blocked(application("B"));
        std::this_thread::sleep_for(10ms);
        rtmidiShutdown();
        ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(waiting.get(), RtMidiResult::subsystemFailure);
    }
}

// A stop request made before the retrieve is not lost: that retrieve returns at once.
TEST_F(RtMidiRoutingTest, EarlyStopRequestIsKept) {
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiStopRetrieve(a), RtMidiResult::ok);
    RtMidiMessage buffer[1];
    std::uint32_t bytes = sizeof buffer;
    EXPECT_EQ(rtmidiRetrieve(a, buffer, bytes), RtMidiResult::interrupted);
}

// A message for a later clock time reaches the device at that time (with a generous
// tolerance), not before; messages go out in time order whatever order they were sent in.
TEST_F(RtMidiRoutingTest, ScheduledSendsArriveAtTheirTime) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    std::this_thread::sleep_for(2ms);

    const auto now = static_cast<std::int32_t>(rtmidiClock().milliseconds());
    const RtMidiMessage batch[] = {note(a, 3, now + 90), note(a, 1, now + 50), note(a, 2, now + 70),
                                   note(a, 4, now + 90)};
    ASSERT_EQ(rtmidiSend(batch, 4), RtMidiResult::ok);
    EXPECT_LT(m_backend->logSize(), 4u);
    ASSERT_TRUE(m_backend->waitForLog(4, 5s));

    const std::vector<RtMidiLogEntry> log = m_backend->log();
    const std::int32_t due[] = {now + 50, now + 70, now + 90, now + 90};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].bytes[1], i + 1);
        EXPECT_GE(static_cast<std::int32_t>(log[i].clockMs), due[i]);
        EXPECT_LE(static_cast<std::int32_t>(log[i].clockMs), due[i] + 250);
    }
}

// While the timer is stopped the clock stands, so a later message waits for its start.
TEST_F(RtMidiRoutingTest, ScheduledSendWaitsForTheClock) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    const RtMidiMessage later =
        note(a, 5, static_cast<std::int32_t>(rtmidiClock().milliseconds()) + 5);
    ASSERT_EQ(rtmidiSend(&later, 1), RtMidiResult::ok);
    EXPECT_FALSE(m_backend->waitForLog(1, 50ms));
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    EXPECT_TRUE(m_backend->waitForLog(1, 5s));
}

// System Exclusive goes out whole after its 12-byte header; bad bytes, a short buffer or
// an unknown source are refused, and programs do not receive it.
TEST_F(RtMidiRoutingTest, SysExSendDeliversTheWholeMessage) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    const RtMidiHandle b = application("B");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(a, b), RtMidiResult::ok);
    const auto record = [](RtMidiHandle source, std::vector<std::uint8_t> message) {
        std::vector<std::uint8_t> bytes(12, 0);
        std::memcpy(bytes.data(), &source, 4);
        bytes.insert(bytes.end(), message.begin(), message.end());
        return bytes;
    };
    const std::vector<std::uint8_t> good = record(a, {0xF0, 0x41, 0x10, 0x42, 0xF7});
    ASSERT_EQ(rtmidiSendSysEx(good.data(), good.size()), RtMidiResult::ok);
    const std::vector<std::uint8_t> bad = record(a, {0xF0, 0x41, 0x90, 0xF7});
    EXPECT_EQ(rtmidiSendSysEx(bad.data(), bad.size()), RtMidiResult::invalidMessage);
    const std::vector<std::uint8_t> stranger = record(555, {0xF0, 0xF7});
    EXPECT_EQ(rtmidiSendSysEx(stranger.data(), stranger.size()), RtMidiResult::invalidInstance);
    EXPECT_EQ(rtmidiSendSysEx(good.data(), 11), RtMidiResult::invalidParameter);

    const std::vector<RtMidiLogEntry> log = m_backend->log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0xF0, 0x41, 0x10, 0x42, 0xF7}));
    EXPECT_TRUE(queueIsEmpty(b));
}

// A message waiting for its time is dropped when its source is deleted meanwhile.
TEST_F(RtMidiRoutingTest, ScheduledSendOfDeletedSourceIsDropped) {
    const RtMidiHandle device = enabledDevice();
    const RtMidiHandle a = application("A");
    ASSERT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    const RtMidiMessage later =
        note(a, 9, static_cast<std::int32_t>(rtmidiClock().milliseconds()) + 20);
    ASSERT_EQ(rtmidiSend(&later, 1), RtMidiResult::ok);
    ASSERT_EQ(rtmidiDeleteInstance(a), RtMidiResult::ok);
    EXPECT_FALSE(m_backend->waitForLog(1, 100ms));
}

// Senders on several threads lose nothing: every message reaches the one receiver, and
// each sender's messages keep their order.
TEST_F(RtMidiRoutingTest, ConcurrentSendersAllArrive) {
    constexpr int senders = 4;
    constexpr int perSender = 500;
    const RtMidiHandle receiver = application("Receiver");
    std::vector<RtMidiHandle> sources;
    for (int s = 0; s < senders; ++s) {
        sources.push_back(application(("Sender " + std::to_string(s)).c_str()));
        ASSERT_EQ(rtmidiAddLink(sources.back(), receiver), RtMidiResult::ok);
    }
    auto collected = std::async(std::launch::async, [receiver] {
        std::vector<RtMidiMessage> all;
        while (all.size() < senders * perSender) {
            RtMidiMessage buffer[128];
            std::uint32_t bytes = sizeof buffer;
            if (rtmidiRetrieve(receiver, buffer, bytes) != RtMidiResult::ok) break;
            all.insert(all.end(), buffer, buffer + bytes / 16);
        }
        return all;
    });
    std::vector<std::thread> threads;
    for (const RtMidiHandle source : sources) {
        threads.emplace_back([source] {
            for (int i = 0; i < perSender; ++i) {
                RtMidiMessage m = note(source, static_cast<std::uint8_t>(i % 128));
                m.data2 = static_cast<std::uint8_t>(i / 128);
                rtmidiSend(&m, 1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(collected.wait_for(10s), std::future_status::ready);
    const std::vector<RtMidiMessage> all = collected.get();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(senders * perSender));
    for (const RtMidiHandle source : sources) {
        int expected = 0;
        for (const RtMidiMessage& m : all) {
            if (m.instance == source) {
                EXPECT_EQ(m.data1 + 128 * m.data2, expected);
                ++expected;
            }
        }
        EXPECT_EQ(expected, perSender);
    }
}

namespace {

// A virtual device whose backend takes timed messages ahead, as JACK's does.
class LeadBackend : public RtMidiVirtualBackend {
  public:
    static constexpr std::uint32_t lead = 150;
    std::uint32_t outputLeadMs() const override { return lead; }
};

class RtMidiOutputLeadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<LeadBackend>();
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), RtMidiResult::ok);
    }
    void TearDown() override { rtmidiShutdown(); }

    LeadBackend* m_backend = nullptr;
};

}  // namespace

// A backend with an output lead gets a timed message that much early, stamped with its
// time; the program's instances, and the device's loopback, still get it at its time.
TEST_F(RtMidiOutputLeadTest, DevicesGetTimedMessagesAheadInstancesOnTime) {
    int count = 0;
    ASSERT_EQ(rtmidiInstanceCount(count), RtMidiResult::ok);
    RtMidiInstanceRecord record;
    ASSERT_EQ(rtmidiInstanceList(1, &record), RtMidiResult::ok);
    const RtMidiHandle device = record.handle;
    ASSERT_EQ(rtmidiEnableInstance(device, RtMidiFlags::both), RtMidiResult::ok);
    RtMidiHandle source = 0;
    RtMidiHandle listener = 0;
    RtMidiHandle echo = 0;
    ASSERT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, source, "Source"), RtMidiResult::ok);
    ASSERT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, listener, "Listener"), RtMidiResult::ok);
    ASSERT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, echo, "Echo"), RtMidiResult::ok);
    for (const auto& [from, to] : {std::pair{source, device}, std::pair{source, listener},
                                   std::pair{device, device}, std::pair{device, echo}})
        ASSERT_EQ(rtmidiAddLink(from, to), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);

    // One far enough ahead to wait in the scheduler, one inside the lead already.
    const std::uint32_t sentAt = rtmidiClock().milliseconds();
    const RtMidiMessage notes[] = {note(source, 60, static_cast<std::int32_t>(sentAt + 400)),
                                   note(source, 61, static_cast<std::int32_t>(sentAt + 50))};
    ASSERT_EQ(rtmidiSend(notes, 2), RtMidiResult::ok);

    ASSERT_TRUE(m_backend->waitForLog(2, 5s));
    const std::vector<RtMidiLogEntry> log = m_backend->log();
    EXPECT_EQ(log[0].bytes[1], 61);
    EXPECT_EQ(log[0].clockMs, sentAt + 50);
    EXPECT_EQ(log[1].bytes[1], 60);
    EXPECT_EQ(log[1].clockMs, sentAt + 400);
    const std::uint32_t handedAt =
        static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(log[1].at - log[0].at).count()) +
        sentAt;
    EXPECT_LT(handedAt, sentAt + 400 - LeadBackend::lead / 2);

    for (const RtMidiHandle instance : {listener, echo}) {
        std::vector<RtMidiMessage> got;
        while (got.size() < 2) {
            RtMidiMessage buffer[4];
            std::uint32_t bytes = sizeof buffer;
            ASSERT_EQ(rtmidiRetrieve(instance, buffer, bytes), RtMidiResult::ok);
            got.insert(got.end(), buffer, buffer + bytes / 16);
        }
        EXPECT_EQ(got[0].data1, 61);
        EXPECT_GE(static_cast<std::uint32_t>(got[0].time), sentAt + 50);
        EXPECT_EQ(got[1].data1, 60);
        EXPECT_GE(static_cast<std::uint32_t>(got[1].time), sentAt + 400);
    }
    EXPECT_EQ(m_backend->logSize(), 2u);  // the loopback is not sent to the device again
}
