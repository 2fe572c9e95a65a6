/*
 * Builds, drives and clears away one playback engine per test. A test adds tracks after the
 * conductor, queues notes or appends meta events, and then calls makeTransport, which writes the
 * notes into their tracks, rebuilds the shared maps and creates the engine over the sequence, the
 * wrapper and the owner window. After that the pump helpers let notices reach the recorder, and
 * the device's log is turned into plain records to check. Events belong before makeTransport,
 * because the maps and track lengths are computed there.
 */
#pragma once
// A transport on the virtual MIDI device: the wrapper brought up as the main window does,
// a sequence of a conductor track and MIDI tracks, an owner window that records the
// notices it gets, and helpers that run the GUI loop and read what the device received.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

// Records the command ids that reach a window.
class NoticeRecorder : public ICommandHandler {
  public:
    // Ids stay in order of arrival with repeats kept, so a test can check both the order and the
    // number of notices.
    std::vector<unsigned long> ids;
    int count(unsigned long id) const {
        int n = 0;
        for (unsigned long each : ids) n += each == id;
        return n;
    }

  protected:
    bool command(ICommandEvent& event) override {
        ids.push_back(event.commandId());
        return true;
    }
};

// One message the device received.
struct Delivered {
    std::uint32_t clockMs;
    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;
};

class TransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetSequenceGlobals();
        auto backend = std::make_unique<RtMidiVirtualBackend>();
        // The plain pointer is taken before the move gives the backend away, because the helpers
        // still inject input and read the log through it.
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), 0);
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        // The braced list runs all four calls from left to right before the first result is
        // checked, so a failing call does not keep the later ones from running.
        for (int result : {m_midi->enableHardware(), m_midi->createApplicationInstances(),
                           m_midi->startTimer(), m_midi->linkInstances()})
            ASSERT_EQ(result, 0);
        m_midi->selectInput(IString(""));
        m_midi->selectOutput(IString(""));
        m_owner = std::make_unique<IObjectWindow>(15000);
        m_notices.handleEventsFor(m_owner.get());
        addTrack(-1);  // the conductor
    }

    void TearDown() override {
        // The transport goes first because it was built on pointers to the sequence, the wrapper
        // and the owner. The tracks also hold the wrapper's pointer, so they are deleted before
        // it, and the recorder is detached while its window still exists.
        m_transport.reset();
        for (IMidiTrack* track : m_tracks) delete track;
        m_tracks.clear();
        m_notices.stopHandlingEventsFor(m_owner.get());
        m_owner.reset();
        m_midi.reset();
        rtmidiShutdown();
        IMessageBox::clearTestAnswerer();
        resetSequenceGlobals();
    }

    // These globals outlive a test, so they are cleared both before and after it; otherwise tempos
    // and meters of one test would reach the next.
    static void resetSequenceGlobals() {
        meterMap.removeAll();
        tempoMap.removeAll();
        sequenceHeader = MidiFileHeader();
    }

    // A MIDI track on channel; its events come from note() and meta().
    IMidiTrack& addTrack(int channel) {
        // Numbers start at 1 and follow the order of adding: the conductor is 1 and the first
        // track a test adds is 2. A negative channel leaves the track's channel as constructed.
        auto* track = new IMidiTrack(static_cast<int>(m_tracks.size()) + 1, nullptr, m_midi.get());
        if (channel >= 0) track->setChannel(channel);
        m_tracks.push_back(track);
        m_sequence.addAsLast(track);
        m_lastTime.push_back(0);
        return *track;
    }
    // Takes the 1-based track number; at() throws for 0 or for a number past the last track.
    IMidiTrack& track(int number) { return *m_tracks.at(static_cast<std::size_t>(number - 1)); }

    // Events go in time order; times are absolute ticks.
    void event(int number, int time, std::initializer_list<unsigned char> bytes,
               unsigned char kind) {
        CEvent::Bytes list;
        for (unsigned char byte : bytes) list.addAsLast(byte);
        int& last = m_lastTime.at(static_cast<std::size_t>(number - 1));
        // The track stores the distance from its previous event, so absolute times 0, 480 and 720
        // are appended as 0, 480 and 240. A time before the track's last one would give a negative
        // distance.
        track(number).appendEvent(CEvent(time - last, static_cast<char>(kind), list));
        last = time;
    }
    // Only queues the on and off messages; makeTransport writes them. On a track that also gets
    // direct events, those must not be later than a queued note. Channel 2 gives the status bytes
    // 0x92 and 0x82.
    void note(int number, int time, int length, int key, int velocity = 100, int channel = 0) {
        pendingNotes.push_back({number, time, 0x90 + channel, key, velocity});
        pendingNotes.push_back({number, time + length, 0x80 + channel, key, 0});
    }
    void tempo(int time, int microseconds) {
        // The tempo goes out as three bytes, high byte first: 500000 is 0x07A120 and becomes 0x07,
        // 0xA1, 0x20.
        event(1, time,
              {kMetaTempo, 3, static_cast<unsigned char>(microseconds >> 16),
               static_cast<unsigned char>(microseconds >> 8),
               static_cast<unsigned char>(microseconds)},
              kKindMeta);
    }
    // The denominator is given as a power of two, so 6/8 is numerator 6 with exponent 3.
    void timeSignature(int time, int numerator, int exponent) {
        event(1, time,
              {kMetaTimeSignature, 4, static_cast<unsigned char>(numerator),
               static_cast<unsigned char>(exponent), 24, 8},
              kKindMeta);
    }

    // Writes the pending notes, rebuilds maps and playback lists, makes the transport.
    void makeTransport() {
        // Each note queues its off right after its on, so the list must be sorted by time before
        // event() can take it. The stable sort keeps call order at equal times: of two notes on
        // one key at 0 and 480, each 480 long, the first one's off still precedes the second one's
        // on.
        std::stable_sort(pendingNotes.begin(), pendingNotes.end(),
                         [](const Pending& a, const Pending& b) { return a.time < b.time; });
        for (const Pending& each : pendingNotes)
            event(each.track, each.time,
                  {static_cast<unsigned char>(each.status), static_cast<unsigned char>(each.key),
                   static_cast<unsigned char>(each.velocity)},
                  kKindChannel);
        pendingNotes.clear();
        // The maps come from the conductor, the track that tempo() and timeSignature() write to,
        // so this has to follow those calls.
        m_tracks.front()->rebuildMeterMap();
        m_tracks.front()->rebuildTempoMap();
        for (IMidiTrack* each : m_tracks) each->computeLength();
        m_transport =
            std::make_unique<IMidiTimerServices>(&m_sequence, m_midi.get(), m_owner.get());
        m_transport->resetForSequence();
    }

    // Runs the GUI loop until done() or the time is up.
    static bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            IApplication::current().processEvents();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last round after the deadline catches what arrived during the final sleep, and makes
        // even a zero limit process events and test done() once.
        IApplication::current().processEvents();
        return done();
    }
    static void pumpFor(std::chrono::milliseconds time) {
        pumpUntil([] { return false; }, time);
    }

    std::vector<Delivered> delivered() const {
        std::vector<Delivered> out;
        for (const RtMidiLogEntry& entry : m_backend->log()) {
            if (entry.bytes.empty()) continue;
            // Data bytes that a shorter message lacks stay 0, and bytes after the third are
            // dropped.
            Delivered d{entry.clockMs, entry.bytes[0], 0, 0};
            if (entry.bytes.size() > 1) d.data1 = entry.bytes[1];
            if (entry.bytes.size() > 2) d.data2 = entry.bytes[2];
            out.push_back(d);
        }
        return out;
    }
    // The mask removes the channel, so 0x93 counts as well as 0x90. A note-on with velocity 0
    // means note-off in MIDI and is left out.
    std::vector<Delivered> noteOns() const {
        std::vector<Delivered> out;
        for (const Delivered& d : delivered())
            if ((d.status & 0xF0) == 0x90 && d.data2 > 0) out.push_back(d);
        return out;
    }
    void injectNoteOn(int key, int velocity = 100, int channel = 0) {
        m_backend->injectInput(
            0, {static_cast<std::uint8_t>(0x90 + channel), static_cast<std::uint8_t>(key),
                static_cast<std::uint8_t>(velocity)});
    }

    struct Pending {
        int track;
        int time;
        int status;
        int key;
        int velocity;
    };
    std::vector<Pending> pendingNotes;

    RtMidiVirtualBackend* m_backend = nullptr;
    std::unique_ptr<IRealTimeMidi> m_midi;
    std::unique_ptr<IObjectWindow> m_owner;
    NoticeRecorder m_notices;
    ISequence<IMidiTrack*> m_sequence;
    // Holds the same pointers as m_sequence; TearDown deletes the tracks through this list.
    std::vector<IMidiTrack*> m_tracks;
    // Absolute tick of the last event appended to each track, at the same index as in m_tracks.
    std::vector<int> m_lastTime;
    std::unique_ptr<IMidiTimerServices> m_transport;
};
