// Step recording from a keyboard on a private JACK server: a JACK client plays into the
// program's port, and the notes are entered and merged as from any other device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editing/StepRecordReceiver.hpp"
#include "editing/StepRecordSession.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiJackBackend.hpp"
#include "platform/sound/IJackClient.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

using namespace std::chrono_literals;

namespace {

const std::string keyboardInstance = std::string("MPU ") + JackMidiPeer::clientName + ":out";

std::size_t noteOnCount(const StepRecordSession& session) {
    std::size_t count = 0;
    for (const CEvent& event : session.recordedEvents()) count += event.byteAt(3) > 0;
    return count;
}

bool waitForNotes(const StepRecordSession& session, std::size_t count,
                  std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (noteOnCount(session) < count) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class StepRecordJackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetSequenceGlobals();
        KESTRUNE_START_JACK_SERVER(m_server);
        ASSERT_TRUE(m_peer.open());
        ASSERT_EQ(rtmidiInstallBackend(std::make_unique<RtMidiJackBackend>()), RtMidiResult::ok)
            << rtmidiBackendDescription();
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        for (int result : {m_midi->enableHardware(), m_midi->createApplicationInstances(),
                           m_midi->startTimer(), m_midi->linkInstances()})
            ASSERT_EQ(result, 0);
        ASSERT_EQ(m_midi->selectInput(IString(keyboardInstance.c_str())), 0);
    }
    void TearDown() override {
        m_midi.reset();
        rtmidiShutdown();
        m_peer.close();
        IJackClient::instance().close();
        m_server.stop();
        resetSequenceGlobals();
    }

    // JACK makes a new connection live some cycles after the call: plays probes into a
    // receiver of its own until one is heard.
    bool awaitLiveKeyboard() {
        StepRecordSession probe(meterMap, 480);
        StepRecordReceiver receiver(*m_midi, -1, 0, probe, nullptr);
        for (int attempt = 0; attempt < 25; ++attempt) {
            m_peer.play(127);
            if (waitForNotes(probe, 1, 1s)) return true;
        }
        return false;
    }

    JackTestServer m_server;
    JackMidiPeer m_peer;
    std::unique_ptr<IRealTimeMidi> m_midi;
};

}  // namespace

// Keys played a cycle apart form one chord; a key 100 ms later lands one step on; Ok
// puts the pairs into the track, and closing returns what the thread made.
TEST_F(StepRecordJackTest, KeyboardNotesThroughJackAreEntered) {
    ASSERT_TRUE(awaitLiveKeyboard());
    int instances = 0;
    rtmidiInstanceCount(instances);
    StepRecordSession session(meterMap, 480);
    auto receiver = std::make_unique<StepRecordReceiver>(*m_midi, -1, 0, session, nullptr);
    ASSERT_GE(receiver->source(), 0);
    std::size_t played = 0;
    for (std::uint8_t key : {60, 64, 67}) {
        m_peer.play(key);
        ASSERT_TRUE(waitForNotes(session, ++played, 5s)) << "key " << int(key);
    }
    std::this_thread::sleep_for(100ms);
    m_peer.play(72);
    ASSERT_TRUE(waitForNotes(session, ++played, 5s));
    std::vector<int> times;
    for (const CEvent& event : session.recordedEvents())
        if (event.byteAt(3) > 0) times.push_back(event.time());
    EXPECT_EQ(times, (std::vector<int>{0, 0, 0, 1920}));
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_TRUE(session.mergeInto(track));
    EXPECT_EQ(track.numberOfEvents(), 8u);
    receiver.reset();
    int after = 0;
    rtmidiInstanceCount(after);
    EXPECT_EQ(after, instances);
}
