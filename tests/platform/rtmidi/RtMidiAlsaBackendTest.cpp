#include "platform/rtmidi/RtMidiAlsaBackend.hpp"

#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiSubsystem.hpp"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>

using namespace std::chrono_literals;

namespace {

// What the process wrote to stderr while the body ran.
template <class Body>
std::string stderrDuring(Body body) {
    std::fflush(stderr);
    std::FILE* captured = std::tmpfile();
    const int saved = dup(fileno(stderr));
    dup2(fileno(captured), fileno(stderr));
    body();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    ::close(saved);
    std::string text;
    std::rewind(captured);
    for (int c; (c = std::fgetc(captured)) != EOF;) text += static_cast<char>(c);
    std::fclose(captured);
    return text;
}

bool sequencerDeviceExists() {
    return access("/dev/snd/seq", F_OK) == 0;
}

}  // namespace

// A sequencer that does not open fails the bring-up with the hardware failure and says
// why in the description; ALSA's own complaint goes there too, not to stderr.
TEST(RtMidiAlsaBackend, SequencerThatDoesNotOpenFailsWithTheReason) {
    const std::string printed = stderrDuring([] {
        RtMidiSubsystem subsystem(
            {std::make_unique<RtMidiAlsaBackend>("kestrune-no-such-sequencer"), 0, "alsa"});
        EXPECT_EQ(subsystem.availability(), RtMidiResult::hardwareFailure);
        EXPECT_NE(subsystem.description().find("does not open"), std::string::npos)
            << subsystem.description();
        int count = 0;
        EXPECT_EQ(subsystem.instanceCount(count), RtMidiResult::hardwareFailure);
    });
    EXPECT_EQ(printed, "");
}

// The probe of the backend choice opens the machine's sequencer only where it exists,
// and quietly either way.
TEST(RtMidiAlsaBackend, ProbeAnswersQuietly) {
    bool opens = false;
    const std::string printed = stderrDuring([&] { opens = rtmidiAlsaSequencerOpens(); });
    EXPECT_EQ(printed, "");
    if (!sequencerDeviceExists()) {
        EXPECT_FALSE(opens);
    }
}

namespace {

// A client of the test with one port that others can write to and read from.
class AlsaPeer {
  public:
    ~AlsaPeer() {
        if (m_seq) snd_seq_close(m_seq);
    }
    bool open() {
        if (snd_seq_open(&m_seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) return false;
        snd_seq_set_client_name(m_seq, "ktpeer");
        m_port = snd_seq_create_simple_port(
            m_seq, "io",
            SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE |
                SND_SEQ_PORT_CAP_SUBS_WRITE,
            SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        return m_port >= 0;
    }
    // Waits up to two seconds for an event that reaches the port.
    bool receive(snd_seq_event_t& event) {
        pollfd fd{};
        snd_seq_poll_descriptors(m_seq, &fd, 1, POLLIN);
        if (snd_seq_event_input_pending(m_seq, 1) == 0 && poll(&fd, 1, 2000) <= 0) return false;
        snd_seq_event_t* got = nullptr;
        if (snd_seq_event_input(m_seq, &got) < 0 || got == nullptr) return false;
        event = *got;
        return true;
    }
    void playNote(unsigned char key) {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_noteon(&event, 0, key, 90);
        snd_seq_ev_set_source(&event, m_port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        snd_seq_event_output_direct(m_seq, &event);
    }

  private:
    snd_seq_t* m_seq = nullptr;
    int m_port = -1;
};

}  // namespace

// With the machine's sequencer: another client's port is an "MPU" instance; a send
// reaches it as a note event, and what it plays wakes a blocked retrieve.
TEST(RtMidiAlsaBackend, SequencerPortsCarryBothWays) {
    if (!sequencerDeviceExists())
        GTEST_SKIP()
            << "/dev/snd/seq does not exist here: the ALSA sequencer tests need the snd-seq module";
    AlsaPeer peer;
    ASSERT_TRUE(peer.open());
    ASSERT_EQ(rtmidiInstallBackend(std::make_unique<RtMidiAlsaBackend>()), RtMidiResult::ok);
    int count = 0;
    ASSERT_EQ(rtmidiInstanceCount(count), RtMidiResult::ok);
    std::vector<RtMidiInstanceRecord> records(count);
    ASSERT_EQ(rtmidiInstanceList(count, records.data()), RtMidiResult::ok);
    RtMidiHandle device = 0;
    for (const RtMidiInstanceRecord& record : records) {
        if (std::string(record.name, strnlen(record.name, sizeof record.name)) == "MPU ktpeer:io")
            device = record.handle;
    }
    ASSERT_NE(device, 0u);
    ASSERT_EQ(rtmidiEnableInstance(device, RtMidiFlags::both), RtMidiResult::ok);
    RtMidiHandle program = 0;
    ASSERT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, program, "Program"), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(program, device), RtMidiResult::ok);
    ASSERT_EQ(rtmidiAddLink(device, program), RtMidiResult::ok);

    RtMidiMessage note;
    note.instance = program;
    note.status = 0x91;
    note.data1 = 62;
    note.data2 = 70;
    ASSERT_EQ(rtmidiSend(&note, 1), RtMidiResult::ok);
    snd_seq_event_t event;
    ASSERT_TRUE(peer.receive(event));
    EXPECT_EQ(event.type, SND_SEQ_EVENT_NOTEON);
    EXPECT_EQ(event.data.note.channel, 1);
    EXPECT_EQ(event.data.note.note, 62);

    auto retrieved = std::async(std::launch::async, [program] {
        RtMidiMessage buffer[4];
        std::uint32_t bytes = sizeof buffer;
        return std::pair{rtmidiRetrieve(program, buffer, bytes), buffer[0]};
    });
    peer.playNote(65);
    ASSERT_EQ(retrieved.wait_for(10s), std::future_status::ready);
    const auto [result, message] = retrieved.get();
    EXPECT_EQ(result, RtMidiResult::ok);
    EXPECT_EQ(message.instance, device);
    EXPECT_EQ(message.status, 0x90);
    EXPECT_EQ(message.data1, 65);
    rtmidiShutdown();
}
