#include "platform/rtmidi/RtMidiJackBackend.hpp"

#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiSubsystem.hpp"
#include "platform/sound/IJackClient.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/rtmidi/RtMidiTestHelpers.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

const std::string synthInstance = std::string("MPU ") + JackMidiPeer::clientName + ":in";
const std::string keyboardInstance = std::string("MPU ") + JackMidiPeer::clientName + ":out";

class RtMidiJackBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KESTRUNE_START_JACK_SERVER(m_server);
        ASSERT_TRUE(m_peer.open());
        bringUp();
    }
    void TearDown() override {
        rtmidiShutdown();
        m_peer.close();
        IJackClient::instance().close();
        m_server.stop();
    }

    void bringUp() {
        auto backend = std::make_unique<RtMidiJackBackend>();
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), RtMidiResult::ok)
            << rtmidiBackendDescription();
    }

    static RtMidiInstanceRecord instanceNamed(const std::string& name) {
        for (const RtMidiInstanceRecord& record : listInstances()) {
            if (std::string(record.name, strnlen(record.name, sizeof record.name)) == name)
                return record;
        }
        ADD_FAILURE() << "no instance " << name;
        return {};
    }
    static RtMidiHandle application(const char* name) { return createApplication(name); }
    std::size_t portOf(const std::string& instance) const {
        for (std::size_t port = 0; port < m_backend->ports().size(); ++port) {
            if (m_backend->ports()[port].name == instance) return port;
        }
        ADD_FAILURE() << "no port " << instance;
        return 0;
    }

    // JACK applies a new connection at a later cycle than the connect call returns; a
    // message sent at once before then is lost on the way. Plays probes until one arrives.
    bool awaitLiveConnection(RtMidiHandle player) {
        for (int attempt = 0; attempt < 25; ++attempt) {
            const std::size_t before = m_peer.keptCount();
            const RtMidiMessage probe = note(player, 127);
            if (rtmidiSend(&probe, 1) != RtMidiResult::ok) return false;
            if (m_peer.waitForEvents(before + 1, 1s)) return true;
        }
        return false;
    }

    JackTestServer m_server;
    JackMidiPeer m_peer;
    RtMidiJackBackend* m_backend = nullptr;
};

}  // namespace

// Every MIDI port of another client is a hardware instance "MPU client:port" that can do
// what the port allows; enabling it makes a port of ours under that name, connected to
// it, and disabling takes that port away again.
TEST_F(RtMidiJackBackendTest, InstancesAppearAsJackPorts) {
    const RtMidiInstanceRecord synth = instanceNamed(synthInstance);
    const RtMidiInstanceRecord keyboard = instanceNamed(keyboardInstance);
    EXPECT_EQ(synth.classHandle, rtmidiHardwareClass);
    EXPECT_EQ(synth.capabilities, RtMidiFlags::receive);
    EXPECT_EQ(keyboard.capabilities, RtMidiFlags::send);
    for (const RtMidiInstanceRecord& record : listInstances())
        EXPECT_EQ(std::string(record.name, strnlen(record.name, sizeof record.name))
                      .find(IJackClient::instance().clientName() + ":"),
                  std::string::npos);

    ASSERT_EQ(rtmidiEnableInstance(synth.handle, RtMidiFlags::receive), RtMidiResult::ok);
    ASSERT_EQ(rtmidiEnableInstance(keyboard.handle, RtMidiFlags::send), RtMidiResult::ok);
    const std::string client = IJackClient::instance().clientName();
    const std::string ownSynth = m_backend->ownPortName(portOf(synthInstance));
    const std::string ownKeyboard = m_backend->ownPortName(portOf(keyboardInstance));
    EXPECT_EQ(ownSynth, client + ":" + synthInstance);
    EXPECT_EQ(ownKeyboard, client + ":" + keyboardInstance);
    EXPECT_TRUE(m_peer.connectedTo(ownSynth, true));
    EXPECT_TRUE(m_peer.connectedTo(ownKeyboard, false));

    ASSERT_EQ(rtmidiDisableInstance(synth.handle, RtMidiFlags::receive), RtMidiResult::ok);
    EXPECT_EQ(jack_port_by_name(m_peer.client(), ownSynth.c_str()), nullptr);
    EXPECT_FALSE(m_peer.connectedTo(ownSynth, true));
    EXPECT_NE(jack_port_by_name(m_peer.client(), ownKeyboard.c_str()), nullptr);
}

// A timed note reaches the synth's port at the frame its time stamp gives, within one
// period; a note sent at once arrives as well. A failed round in which the loaded machine
// made the server miss cycles or run late proves nothing and is played again.
TEST_F(RtMidiJackBackendTest, TimedNotesArriveAtTheirFrames) {
    const RtMidiHandle synth = instanceNamed(synthInstance).handle;
    ASSERT_EQ(rtmidiEnableInstance(synth, RtMidiFlags::receive), RtMidiResult::ok);
    const RtMidiHandle player = application("Player");
    ASSERT_EQ(rtmidiAddLink(player, synth), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);

    constexpr int count = 16;
    const double period = m_peer.period();
    bool measured = false;
    std::string lastFaults;
    for (int round = 0; round < 3 && !measured; ++round) {
        const int troubles = m_peer.troubles();
        const std::size_t before = m_peer.keptCount();
        std::vector<jack_time_t> ideal(count);
        const std::uint32_t start = rtmidiClock().milliseconds() + 100;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t due = start + static_cast<std::uint32_t>(i * 37);
            const RtMidiMessage timed =
                note(player, static_cast<std::uint8_t>(i), static_cast<std::int32_t>(due));
            ASSERT_EQ(rtmidiSend(&timed, 1), RtMidiResult::ok);
            RtMidiClock::SteadyClock::time_point instant;
            ASSERT_TRUE(rtmidiClock().instantOf(rtmidiClock().widen(due), instant));
            ideal[i] = JackMidiPeer::usecsAt(instant);
        }
        const bool arrived = m_peer.waitForEvents(before + count, 5s);
        std::string faults;
        for (int i = 0; i < count && arrived; ++i) {
            const JackMidiPeerEvent& event = m_peer.kept(before + static_cast<std::size_t>(i));
            const double late = event.bytes[1] == i ? m_peer.framesLate(event, ideal[i]) : 1e9;
            if (event.size != 3 || event.bytes[0] != 0x90 || std::abs(late) > period)
                faults +=
                    " note " + std::to_string(i) + " is " + std::to_string(late) + " frames late;";
        }
        if (!arrived)
            faults = std::to_string(m_peer.keptCount() - before) + " of " + std::to_string(count) +
                     " arrived";
        if (!faults.empty() && m_peer.troubles() != troubles) {
            lastFaults = faults;
            continue;
        }
        EXPECT_EQ(faults, "");
        measured = true;
    }
    if (!measured)
        GTEST_SKIP() << "the JACK server missed cycles or ran late in every round: the machine is "
                        "too busy to measure (last round:"
                     << lastFaults << ")";

    const std::size_t before = m_peer.keptCount();
    const RtMidiMessage now = note(player, 100);
    ASSERT_EQ(rtmidiSend(&now, 1), RtMidiResult::ok);
    ASSERT_TRUE(m_peer.waitForEvents(before + 1));
    EXPECT_EQ(m_peer.kept(before).bytes[1], 100);
}

// A System Exclusive reaches the synth's port whole, in the order sent among the notes
// around it.
TEST_F(RtMidiJackBackendTest, SystemExclusiveKeepsItsPlaceAmongNotes) {
    const RtMidiHandle synth = instanceNamed(synthInstance).handle;
    ASSERT_EQ(rtmidiEnableInstance(synth, RtMidiFlags::receive), RtMidiResult::ok);
    const RtMidiHandle player = application("Player");
    ASSERT_EQ(rtmidiAddLink(player, synth), RtMidiResult::ok);

    std::vector<std::uint8_t> sysex(rtmidiSysExHeaderBytes);
    RtMidiSysExHeader header;
    header.instance = player;
    std::memcpy(sysex.data(), &header, sizeof header);
    std::vector<std::uint8_t> bytes(300, 0x11);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    sysex.insert(sysex.end(), bytes.begin(), bytes.end());
    const RtMidiMessage before = note(player, 1);
    const RtMidiMessage after = note(player, 2);
    ASSERT_TRUE(awaitLiveConnection(player));
    const std::size_t base = m_peer.keptCount();
    ASSERT_EQ(rtmidiSend(&before, 1), RtMidiResult::ok);
    ASSERT_EQ(rtmidiSendSysEx(sysex.data(), static_cast<std::uint32_t>(sysex.size())),
              RtMidiResult::ok);
    ASSERT_EQ(rtmidiSend(&after, 1), RtMidiResult::ok);

    ASSERT_TRUE(m_peer.waitForEvents(base + 3));
    EXPECT_EQ(m_peer.kept(base).bytes[1], 1);
    EXPECT_EQ(m_peer.kept(base + 1).size, bytes.size());
    EXPECT_EQ(m_peer.kept(base + 1).bytes[0], 0xF0);
    EXPECT_EQ(m_peer.kept(base + 2).bytes[1], 2);
    EXPECT_EQ(m_backend->droppedMessages(), 0u);
}

// A note's end sent at once while its start, timed, waits late in the ring (the callback
// was held up) reaches the synth after the start, not before it.
TEST_F(RtMidiJackBackendTest, AMessageSentAtOnceNeverOvertakesALateOne) {
    const RtMidiHandle synth = instanceNamed(synthInstance).handle;
    ASSERT_EQ(rtmidiEnableInstance(synth, RtMidiFlags::receive), RtMidiResult::ok);
    const RtMidiHandle player = application("Player");
    ASSERT_EQ(rtmidiAddLink(player, synth), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    ASSERT_TRUE(awaitLiveConnection(player));
    const std::size_t base = m_peer.keptCount();

    m_backend->holdOutput(true);
    const RtMidiMessage start = note(player, 60);
    const std::int64_t due = rtmidiClock().valueNs() + 1'000'000;
    ASSERT_EQ(rtmidiSendAt(&start, &due, 1, 0), RtMidiResult::ok);
    std::this_thread::sleep_for(30ms);
    RtMidiMessage end = note(player, 60);
    end.status = 0x80;
    end.data2 = 0;
    ASSERT_EQ(rtmidiSend(&end, 1), RtMidiResult::ok);
    m_backend->holdOutput(false);

    ASSERT_TRUE(m_peer.waitForEvents(base + 2, 5s));
    EXPECT_EQ(m_peer.kept(base).bytes[0], 0x90);
    EXPECT_EQ(m_peer.kept(base + 1).bytes[0], 0x80);
}

// A withdrawal whose marker waits in the ring (the callback held up for several cycles)
// gets the cut of the cycle that took it: every note of the group due before the cut
// arrives, none due at or after it, whichever cycles passed meanwhile.
TEST_F(RtMidiJackBackendTest, AWithdrawalCutsWhereTheCycleThatTookItDid) {
    const RtMidiHandle synth = instanceNamed(synthInstance).handle;
    ASSERT_EQ(rtmidiEnableInstance(synth, RtMidiFlags::receive), RtMidiResult::ok);
    const RtMidiHandle player = application("Player");
    ASSERT_EQ(rtmidiAddLink(player, synth), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    ASSERT_TRUE(awaitLiveConnection(player));
    const std::size_t base = m_peer.keptCount();

    constexpr int count = 40;
    const std::uint32_t group = rtmidiNewGroup();
    std::vector<RtMidiMessage> notes;
    std::vector<std::int64_t> due;
    const std::int64_t first = rtmidiClock().valueNs() + 2'000'000;
    for (int i = 0; i < count; ++i) {
        notes.push_back(note(player, static_cast<std::uint8_t>(i)));
        due.push_back(first + i * 1'000'000);
    }
    m_backend->holdOutput(true);
    ASSERT_EQ(rtmidiSendAt(notes.data(), due.data(), count, group), RtMidiResult::ok);
    auto withdrawn = std::async(std::launch::async, [group] {
        std::int64_t cut = 0;
        const int result = rtmidiWithdraw(group, 0, cut);
        return std::pair{result, cut};
    });
    std::this_thread::sleep_for(25ms);
    m_backend->holdOutput(false);
    ASSERT_EQ(withdrawn.wait_for(10s), std::future_status::ready);
    const auto [result, cut] = withdrawn.get();
    ASSERT_EQ(result, RtMidiResult::ok);
    std::this_thread::sleep_for(100ms);

    std::vector<bool> arrived(count, false);
    for (std::size_t i = base; i < m_peer.keptCount(); ++i) arrived[m_peer.kept(i).bytes[1]] = true;
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(arrived[i], due[i] < cut)
            << "note " << i << " due " << (due[i] - cut) / 1000 << " us after the cut";
    EXPECT_EQ(m_backend->droppedMessages(), 0u);
}

// What a client plays into the keyboard's port wakes a retrieve blocked on the program's
// instance linked from it, as a record naming the keyboard.
TEST_F(RtMidiJackBackendTest, InputWakesBlockedRetrieve) {
    const RtMidiHandle keyboard = instanceNamed(keyboardInstance).handle;
    ASSERT_EQ(rtmidiEnableInstance(keyboard, RtMidiFlags::send), RtMidiResult::ok);
    const RtMidiHandle listener = application("Listener");
    ASSERT_EQ(rtmidiAddLink(keyboard, listener), RtMidiResult::ok);
    auto retrieved = std::async(std::launch::async, [listener] {
        RtMidiMessage buffer[8];
        std::uint32_t bytes = sizeof buffer;
        const int result = rtmidiRetrieve(listener, buffer, bytes);
        return std::pair{result, buffer[0]};
    });
    EXPECT_EQ(retrieved.wait_for(100ms), std::future_status::timeout);
    m_peer.play(64);
    ASSERT_EQ(retrieved.wait_for(20s), std::future_status::ready);
    const auto [result, message] = retrieved.get();
    EXPECT_EQ(result, RtMidiResult::ok);
    EXPECT_EQ(message.instance, keyboard);
    EXPECT_EQ(message.status, 0x90);
    EXPECT_EQ(message.data1, 64);
    EXPECT_EQ(message.data2, 100);
}

// When the server goes away the next device call gets the hardware failure once; the
// subsystem carries on, a blocked retrieve can still be stopped, and it shuts down
// without hanging. A new server is found by the next bring-up.
TEST_F(RtMidiJackBackendTest, ServerGoingAwayIsSurvived) {
    const RtMidiHandle synth = instanceNamed(synthInstance).handle;
    const RtMidiHandle keyboard = instanceNamed(keyboardInstance).handle;
    ASSERT_EQ(rtmidiEnableInstance(synth, RtMidiFlags::receive), RtMidiResult::ok);
    ASSERT_EQ(rtmidiEnableInstance(keyboard, RtMidiFlags::send), RtMidiResult::ok);
    const RtMidiHandle player = application("Player");
    ASSERT_EQ(rtmidiAddLink(player, synth), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(keyboard, player), RtMidiResult::ok);
    ASSERT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    const RtMidiMessage timed =
        note(player, 1, static_cast<std::int32_t>(rtmidiClock().milliseconds() + 30));
    ASSERT_EQ(rtmidiSend(&timed, 1), RtMidiResult::ok);

    m_peer.close();
    m_server.kill();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!m_backend->serverGone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(m_backend->serverGone());

    const RtMidiMessage second = note(player, 2);
    EXPECT_EQ(rtmidiSend(&second, 1), RtMidiResult::hardwareFailure);
    EXPECT_EQ(rtmidiSend(&second, 1), RtMidiResult::ok);
    EXPECT_EQ(rtmidiDisableInstance(synth, RtMidiFlags::receive), RtMidiResult::ok);
    EXPECT_EQ(rtmidiEnableInstance(synth, RtMidiFlags::receive), RtMidiResult::hardwareFailure);
    EXPECT_FALSE(m_backend->errorText().empty());

    auto blocked = std::async(std::launch::async, [player] {
        RtMidiMessage buffer[4];
        std::uint32_t bytes = sizeof buffer;
        return rtmidiRetrieve(player, buffer, bytes);
    });
    EXPECT_EQ(blocked.wait_for(50ms), std::future_status::timeout);
    ASSERT_EQ(rtmidiStopRetrieve(player), RtMidiResult::ok);
    ASSERT_EQ(blocked.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(blocked.get(), RtMidiResult::interrupted);
    rtmidiShutdown();

    KESTRUNE_START_JACK_SERVER(m_server);
    ASSERT_TRUE(m_peer.open());
    bringUp();
    EXPECT_EQ(instanceNamed(synthInstance).capabilities, RtMidiFlags::receive);
}

// Asked for by name where no server answers, the backend fails with the hardware failure
// and says why; it starts no server and prints nothing.
TEST(RtMidiJackBackendNoServer, FailsWithTheReason) {
    const std::string name = "kestrune-no-server-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    IJackClient::instance().close();
    RtMidiSubsystem subsystem(rtmidiChooseBackend("jack"));
    EXPECT_EQ(subsystem.availability(), RtMidiResult::hardwareFailure);
    EXPECT_NE(subsystem.description().find("does not answer"), std::string::npos)
        << subsystem.description();
    RtMidiHandle handle = 0;
    EXPECT_EQ(subsystem.createInstance(rtmidiApplicationClass, handle, "A", 0),
              RtMidiResult::hardwareFailure);
    EXPECT_FALSE(JackTestServer::jackdInstalled() && IJackClient::instance().isOpen());
}
