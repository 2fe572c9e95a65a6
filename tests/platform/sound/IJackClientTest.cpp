#include "platform/sound/IJackClient.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/platform/sound/JackTestServer.hpp"

namespace {

// Counts the cycles it is called in and the frames they had.
class CountingParticipant : public IJackParticipant {
  public:
    void process(std::uint32_t frames) override {
        m_cycles.fetch_add(1, std::memory_order_relaxed);
        m_frames.store(frames, std::memory_order_relaxed);
    }
    void serverLost() override { m_lost.fetch_add(1); }

    std::uint64_t cycles() const { return m_cycles.load(std::memory_order_relaxed); }
    std::uint32_t frames() const { return m_frames.load(std::memory_order_relaxed); }
    int lostReports() const { return m_lost.load(); }

    bool waitForCycles(std::uint64_t count) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (cycles() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return cycles() >= count;
    }

  private:
    std::atomic<std::uint64_t> m_cycles{0};  // written by the process callback
    std::atomic<std::uint32_t> m_frames{0};  // written by the process callback
    std::atomic<int> m_lost{0};              // written by the shutdown callback
};

// Reads what the process wrote to stderr while the body ran.
template <class Body>
long stderrBytesDuring(Body body) {
    std::fflush(stderr);
    std::FILE* captured = std::tmpfile();
    int saved = dup(fileno(stderr));
    dup2(fileno(captured), fileno(stderr));
    body();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    ::close(saved);
    std::fseek(captured, 0, SEEK_END);
    long bytes = std::ftell(captured);
    std::fclose(captured);
    return bytes;
}

bool waitUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

class IJackClientTest : public ::testing::Test {
  protected:
    void TearDown() override {
        IJackClient::instance().close();
        m_server.stop();
    }
    IJackClient& client() { return IJackClient::instance(); }

    JackTestServer m_server;
};

}  // namespace

// Without a server the client does not open and starts none; JACK's complaint goes to the
// error text, not to stderr.
TEST_F(IJackClientTest, NoServerAnswersQuietly) {
    std::string name = "kestrune-absent-" + std::to_string(getpid());
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    bool answered = true;
    long bytes = stderrBytesDuring([&] { answered = jackServerAnswers(); });
    EXPECT_FALSE(answered);
    EXPECT_EQ(bytes, 0) << "JACK wrote to stderr";
    EXPECT_NE(client().errorText().find(name), std::string::npos) << client().errorText();
    EXPECT_FALSE(client().isOpen());
    EXPECT_FALSE(jackServerAnswers()) << "a server was started";
}

// The client opens once, named "kestrune", at the server's rate and cycle; opening again
// keeps the same client.
TEST_F(IJackClientTest, OpensOnceAtTheServersRate) {
    KESTRUNE_START_JACK_SERVER(m_server, 48000, 512);
    ASSERT_TRUE(jackServerAnswers()) << client().errorText();
    std::string name = client().clientName();
    EXPECT_EQ(name.rfind("kestrune", 0), 0u) << name;
    EXPECT_EQ(client().sampleRate(), 48000u);
    EXPECT_EQ(client().bufferSize(), 512u);
    ASSERT_TRUE(client().open());
    EXPECT_EQ(client().clientName(), name);
    JackTestPeer peer;
    ASSERT_TRUE(peer.open(true));
    jack_port_t* port =
        client().registerPort("probe_out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    ASSERT_NE(port, nullptr) << client().errorText();
    EXPECT_TRUE(peer.portExists(name + ":probe_out"));
    EXPECT_TRUE(client().connect(name + ":probe_out", peer.portName()));
    client().unregisterPort(port);
    EXPECT_FALSE(peer.portExists(name + ":probe_out"));
}

// Every participant runs in the one process callback with the cycle's frames; once
// removeParticipant returns, the callback no longer touches it.
TEST_F(IJackClientTest, ParticipantsRunInTheProcessCallbackUntilRemoved) {
    KESTRUNE_START_JACK_SERVER(m_server, 44100, 256);
    ASSERT_TRUE(client().open()) << client().errorText();
    CountingParticipant first, second;
    ASSERT_TRUE(client().addParticipant(&first));
    ASSERT_TRUE(client().addParticipant(&second));
    ASSERT_TRUE(first.waitForCycles(20));
    ASSERT_TRUE(second.waitForCycles(20));
    EXPECT_EQ(first.frames(), 256u);
    client().removeParticipant(&first);
    std::uint64_t stopped = first.cycles();
    std::uint64_t running = second.cycles();
    ASSERT_TRUE(second.waitForCycles(running + 20));
    EXPECT_EQ(first.cycles(), stopped);
    client().removeParticipant(&second);
}

// A server that goes away mid-session is reported once, to each participant and in the
// error text; the client stays lost while participants hold it and opens anew afterwards.
TEST_F(IJackClientTest, ServerGoingAwayIsReportedOnceAndSurvived) {
    KESTRUNE_START_JACK_SERVER(m_server);
    ASSERT_TRUE(client().open()) << client().errorText();
    CountingParticipant participant;
    ASSERT_TRUE(client().addParticipant(&participant));
    ASSERT_TRUE(participant.waitForCycles(10));
    m_server.kill();
    ASSERT_TRUE(waitUntil([&] { return client().lost(); })) << "the loss was not noticed";
    EXPECT_NE(client().errorText().find("went away"), std::string::npos) << client().errorText();
    EXPECT_FALSE(client().isOpen());
    EXPECT_FALSE(client().open());
    EXPECT_EQ(client().registerPort("late", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(participant.lostReports(), 1);
    client().removeParticipant(&participant);

    KESTRUNE_START_JACK_SERVER(m_server);
    EXPECT_TRUE(client().open()) << client().errorText();
    EXPECT_FALSE(client().lost());
    client().close();
}
