// The engine playing through the JACK backend on a private dummy server: notes land on
// the frames their ticks give, over a tempo ramp too, and a stop leaves nothing to arrive
// later than one period after it.

#include "engine/transport/IMidiEngine.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiJackBackend.hpp"
#include "platform/sound/IJackClient.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kTracks = 8;
constexpr int kDivision = 480;

// A tick's time from the song's start (ns), over the tempo changes at the ticks given.
double idealNs(std::uint64_t tick, const std::map<std::uint64_t, int>& tempi) {
    double ns = 0;
    std::uint64_t from = 0;
    int tempo = 500000;
    for (const auto& [at, next] : tempi) {
        if (at >= tick) break;
        ns += static_cast<double>(at - from) * tempo * 1000.0 / kDivision;
        from = at;
        tempo = next;
    }
    return ns + static_cast<double>(tick - from) * tempo * 1000.0 / kDivision;
}

class RtMidiJackEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KESTRUNE_START_JACK_SERVER(m_server, 44100, 256);
        ASSERT_TRUE(m_peer.open());
        ASSERT_EQ(rtmidiInstallBackend(std::make_unique<RtMidiJackBackend>()), RtMidiResult::ok)
            << rtmidiBackendDescription();
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        for (int result : {m_midi->enableHardware(), m_midi->createApplicationInstances(),
                           m_midi->startTimer(), m_midi->linkInstances()})
            ASSERT_EQ(result, 0);
        m_midi->selectInput(IString(""));
        ASSERT_EQ(m_midi->selectOutput(
                      IString((std::string("MPU ") + JackMidiPeer::clientName + ":in").c_str())),
                  0);
        ASSERT_TRUE(awaitLiveOutput());
    }
    void TearDown() override {
        m_engine.reset();
        m_tracks.clear();
        m_midi.reset();
        rtmidiShutdown();
        m_peer.close();
        IJackClient::instance().close();
        m_server.stop();
    }

    // JACK carries a new connection from a later cycle than the connect call returns, and a
    // client of a slow process (ThreadSanitizer) needs a while longer: what is measured
    // starts once a probe (a note-off, which leaves nothing sounding) has come through.
    bool awaitLiveOutput() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            MidiMessageStruct probe{};
            probe.instance = m_midi->outputInstance();
            probe.status = 0x8F;
            if (rtmidiSend(&probe, 1) != RtMidiResult::ok) return false;
            if (m_peer.waitForEvents(1, 1s)) {
                std::this_thread::sleep_for(50ms);  // a probe sent twice may still come
                m_base = m_peer.keptCount();
                return true;
            }
        }
        return false;
    }

    static void add(IMidiTrack& track, int delta, std::initializer_list<int> bytes,
                    unsigned char kind) {
        CEvent::Bytes list;
        for (int byte : bytes) list.addAsLast(static_cast<unsigned char>(byte));
        track.appendEvent(CEvent(delta, static_cast<char>(kind), list));
    }
    // A conductor with the tempo changes given and kTracks tracks of sixteenths, track t
    // shifted by t ticks so that the notes fall between the timer's steps.
    void makeSong(int sixteenths, const std::map<std::uint64_t, int>& tempi) {
        m_tempi = tempi;
        auto conductor = std::make_unique<IMidiTrack>(1, nullptr, m_midi.get());
        std::uint64_t last = 0;
        for (const auto& [tick, tempo] : tempi) {
            add(*conductor, static_cast<int>(tick - last),
                {kMetaTempo, 3, tempo >> 16, (tempo >> 8) & 0xFF, tempo & 0xFF}, kKindMeta);
            last = tick;
        }
        m_tracks.push_back(std::move(conductor));
        for (int t = 0; t < kTracks; ++t) {
            auto track = std::make_unique<IMidiTrack>(t + 2, nullptr, m_midi.get());
            for (int i = 0; i < sixteenths; ++i) {
                add(*track, i == 0 ? t : 60, {0x90 + t, 40 + t, 100}, kKindChannel);
                add(*track, 60, {0x80 + t, 40 + t, 0}, kKindChannel);
            }
            m_tracks.push_back(std::move(track));
        }
        for (auto& track : m_tracks) {
            track->buildPlaybackList();
            m_sequence.addAsLast(track.get());
        }
        m_engine = std::make_unique<IMidiEngine>(m_midi.get(), 5);
        m_engine->setThru(false);
        m_engine->setSequence(&m_sequence);
    }
    // Frames each note-on kept from `from` on came after its ideal frame; note n of track t
    // is its sixteenth n.
    std::vector<double> noteOnLateness(std::size_t from) const {
        RtMidiClock::SteadyClock::time_point origin;
        rtmidiClock().instantOf(m_engine->musicStartMs(), origin);
        const jack_time_t originUsecs = JackMidiPeer::usecsAt(origin);
        std::vector<int> seen(kTracks, 0);
        std::vector<double> lateness;
        for (std::size_t i = from; i < m_peer.keptCount(); ++i) {
            const JackMidiPeerEvent& event = m_peer.kept(i);
            if (event.size != 3 || (event.bytes[0] & 0xF0) != 0x90) continue;
            const int track = event.bytes[0] & 0x0F;
            const std::uint64_t tick = static_cast<std::uint64_t>(seen[track]++) * 120 + track;
            const double ideal = static_cast<double>(originUsecs) + idealNs(tick, m_tempi) / 1000;
            lateness.push_back((static_cast<double>(event.usecs) - ideal) * 44100 / 1e6);
        }
        return lateness;
    }

    JackTestServer m_server;
    JackMidiPeer m_peer;
    std::unique_ptr<IRealTimeMidi> m_midi;
    std::vector<std::unique_ptr<IMidiTrack>> m_tracks;
    ISequence<IMidiTrack*> m_sequence;
    std::unique_ptr<IMidiEngine> m_engine;
    std::map<std::uint64_t, int> m_tempi;
    std::size_t m_base = 0;  // what the peer kept before the music
};

}  // namespace

// Every note of a dense passage lands within two frames of the frame its tick gives, also
// while the tempo climbs from 120 to 180 bpm a beat at a time. A run in which the loaded
// machine made the server miss cycles proves nothing and is skipped.
TEST_F(RtMidiJackEngineTest, DensePassageAndTempoRampLandOnTheirFrames) {
    std::map<std::uint64_t, int> ramp;
    for (int beat = 1; beat <= 12; ++beat) ramp[beat * 480] = 60000000 / (120 + beat * 5);
    makeSong(64, ramp);
    const int troubles = m_peer.troubles();
    m_engine->start(false);
    const bool allArrived = m_peer.waitForEvents(m_base + kTracks * 64 * 2, 20s);
    m_engine->halt();
    // A server that missed cycles may drop what those cycles carried.
    if (m_peer.troubles() != troubles)
        GTEST_SKIP() << "the JACK server missed cycles or ran late: the machine is too busy";
    ASSERT_TRUE(allArrived) << m_peer.keptCount() - m_base << " arrived";
    const std::vector<double> lateness = noteOnLateness(m_base);
    ASSERT_EQ(lateness.size(), static_cast<std::size_t>(kTracks * 64));
    for (std::size_t i = 0; i < lateness.size(); ++i)
        EXPECT_LE(std::abs(lateness[i]), 2.0) << "note-on " << i;
}

// A stop mid-passage withdraws what was handed ahead: nothing arrives later than one
// period after the stop, and every note that sounded has been ended.
TEST_F(RtMidiJackEngineTest, StopLeavesNothingLaterThanAPeriod) {
    makeSong(200, {});
    m_engine->start(false);
    ASSERT_TRUE(m_peer.waitForEvents(m_base + 200, 10s));
    m_engine->halt();
    m_engine->silence();
    const jack_time_t stopped = JackMidiPeer::usecsAt(std::chrono::steady_clock::now());
    std::this_thread::sleep_for(200ms);
    const double periodUsecs = 1e6 * m_peer.period() / 44100;
    std::map<int, bool> sounding;
    for (std::size_t i = m_base; i < m_peer.keptCount(); ++i) {
        const JackMidiPeerEvent& event = m_peer.kept(i);
        EXPECT_LE(static_cast<double>(event.usecs), static_cast<double>(stopped) + periodUsecs)
            << "event " << i << " came late";
        const int note = (event.bytes[0] & 0x0F) * 128 + event.bytes[1];
        sounding[note] = (event.bytes[0] & 0xF0) == 0x90 && event.bytes[2] > 0;
    }
    for (const auto& [note, on] : sounding) EXPECT_FALSE(on) << "note " << note << " sounds";
}
