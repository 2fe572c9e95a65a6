#pragma once
// The backend on the program's JACK client. Every MIDI port of another client is a
// device port ("MPU " and the port's full name); enabling one registers a port of ours
// under the same name and connects it, so the program's devices show in the JACK graph.
// Output travels to the process callback through a lock-free ring and is written at the
// frame its clock time gives; input travels from the callback through another ring to a
// thread of the backend, which hands it to the router. When the server goes away the
// next device call gets RtMidiResult::hardwareFailure, once; the rest carries on without
// the devices.

#include "platform/rtmidi/RtMidiBackend.hpp"
#include "platform/rtmidi/RtMidiEventRing.hpp"
#include "platform/rtmidi/RtMidiJackCycleClock.hpp"
#include "platform/sound/IJackParticipant.hpp"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

class RtMidiJackBackend : public RtMidiBackend, private IJackParticipant {
  public:
    RtMidiJackBackend();
    ~RtMidiJackBackend() override;

    const char* name() const override { return "jack"; }
    int open(RtMidiInputSink& sink) override;
    void close() override;
    std::vector<RtMidiPort> ports() const override;
    int enablePort(std::size_t port, std::uint32_t flags) override;
    int disablePort(std::size_t port, std::uint32_t flags) override;
    void output(std::size_t port, const std::uint8_t* bytes, std::size_t length, std::int64_t dueNs,
                std::uint32_t group) override;
    std::uint32_t outputLeadMs() const override;
    std::int64_t withdraw(std::uint32_t group, std::int64_t cutNs) override;
    int arrangedResult(RtMidiOperation operation) override;
    std::string errorText() const override;

    // The JACK port that a device port is connected to ("client:port").
    std::string peerName(std::size_t port) const;
    // Our own port of an enabled device ("kestrune:MPU ..."), or empty.
    std::string ownPortName(std::size_t port) const;
    // Messages lost because a ring, the pending list or JACK's buffer was full.
    std::size_t droppedMessages() const { return m_dropped.load(); }
    bool serverGone() const { return m_lost.load(); }
    // Tests only: while held, the process callback writes nothing and reads no output, as
    // when the ring's head has to wait; cycles still pass.
    void holdOutput(bool held) { m_outputHeld.store(held); }

  private:
    // One device port. `peer` and `caps` are fixed at open; the JACK ports of ours are
    // registered under the router's lock and read by the process callback.
    struct Slot {
        std::string peer;
        std::uint32_t caps = 0;
        std::atomic<jack_port_t*> out{nullptr};  // ours, connected to the peer's input
        std::atomic<jack_port_t*> in{nullptr};   // ours, connected from the peer's output
        void* cycleBuffer = nullptr;             // the process callback's only
    };
    // A timed short message waiting in the process callback for its cycle.
    struct Pending {
        std::int64_t dueNs = 0;
        std::uint32_t group = 0;
        std::uint32_t port = 0;
        std::uint8_t length = 0;
        std::uint8_t bytes[3] = {};
    };

    static constexpr std::size_t pendingCapacity = 16384;
    // How long a withdrawal waits for the process callback's answer before it takes the
    // cycles committed so far as the cut.
    static constexpr std::chrono::milliseconds answerWait{250};
    // A ring record with this port withdraws: its group, from its time on.
    static constexpr std::uint32_t withdrawalPort = 0xFFFFFFFFu;

    void process(std::uint32_t frames) override;
    void serverLost() override;
    void writeOutput(std::uint32_t frames);
    void drainOutputRing();
    bool writePendingUpTo(std::int64_t lastFrame, std::uint32_t frames);
    bool writeLongHead();
    void insertPending(const Pending& event);
    void withdrawPending(std::uint32_t group, std::int64_t fromNs);
    void answerWithdrawal(const RtMidiRingRecord& record);
    std::int64_t awaitAnswer(std::uint32_t serial);
    void readInput(std::uint32_t frames);
    void inputLoop();
    jack_port_t* connectOwnPort(Slot& slot, bool toPeer);
    void releaseOwnPort(std::atomic<jack_port_t*>& port);
    void setError(const std::string& text);

    std::unique_ptr<Slot[]> m_slots;  // fixed from open() to close()
    std::size_t m_slotCount = 0;
    bool m_participating = false;  // open() and close() only

    RtMidiEventRing m_outputRing;       // producer: output() under the router's lock
    RtMidiEventRing m_inputRing;        // producer: the process callback
    RtMidiJackCycleClock m_cycleClock;  // the process callback's only
    // Steady time up to which the cycles begun so far have written their messages:
    // published by the process callback before it reads the ring, read by withdraw().
    std::atomic<std::int64_t> m_committedEndNs{0};
    // A withdrawal's answer: the steady time from which the callback withdrew. The answer is
    // written before its serial; a withdrawal that gave up waiting leaves its claim, which
    // the callback follows when the marker comes after all.
    std::uint32_t m_withdrawals = 0;  // withdraw() only, under the router's lock
    std::atomic<std::uint32_t> m_answeredSerial{0};
    std::atomic<std::int64_t> m_answerNs{0};
    std::atomic<std::uint32_t> m_claimedSerial{0};
    std::atomic<std::int64_t> m_claimedNs{0};
    std::atomic<bool> m_outputHeld{false};
    std::int64_t m_previousEndNs = 0;      // the process callback's only: the cycle before's
    std::unique_ptr<Pending[]> m_pending;  // the process callback's only, sorted by time
    std::size_t m_pendingBegin = 0;
    std::size_t m_pendingEnd = 0;

    std::atomic<int> m_inProcess{0};  // process callbacks running; port removal waits for 0
    std::atomic<bool> m_lost{false};  // set by JACK's shutdown thread
    std::atomic<bool> m_lossReported{false};
    std::atomic<std::size_t> m_dropped{0};

    // The input thread sleeps on the semaphore; the process callback releases it.
    std::counting_semaphore<> m_inputReady{0};
    std::atomic<bool> m_stopping{false};
    std::thread m_inputThread;
    RtMidiInputSink* m_sink = nullptr;  // set before the thread starts, read by it

    mutable std::mutex m_errorMutex;
    std::string m_errorText;  // guarded by m_errorMutex
};
