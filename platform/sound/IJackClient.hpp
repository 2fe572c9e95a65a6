#pragma once
// The program's one JACK client. It opens on first use and never starts a server; the
// audio output, the capture source and the MIDI ports work in its one process callback as
// participants. A server that goes away is noted once (lost() and errorText()); the
// lost client is closed at once by a thread of its own (libjack crashes when a dead
// client is closed after a new server has started), and stays lost until every
// participant has left and open is called again.
//
// Threads: the operations belong to the control threads (any of them; a lock orders
// them). The process and shutdown callbacks run on JACK's threads and take no lock.

#include <jack/jack.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/IJackParticipant.hpp"

class IJackClient {
  public:
    static IJackClient& instance();

    // Opens the client unless it is open; false with errorText when no server answers or
    // the client was lost and still has participants.
    bool open();
    // Closes the client; participants must have left. Tests use it between servers.
    void close();

    bool isOpen() const;
    bool lost() const { return m_lost.load(std::memory_order_acquire); }
    // Why the last open failed, or why the server went away.
    std::string errorText() const;

    // The name JACK gave us ("kestrune", or made unique), and the server's cycle.
    std::string clientName() const;
    std::uint32_t sampleRate() const { return m_sampleRate.load(std::memory_order_acquire); }
    std::uint32_t bufferSize() const { return m_bufferSize.load(std::memory_order_acquire); }
    // The server's DSP load in percent (0 when not open).
    float cpuLoad() const;

    // Ports of our client; null with errorText on failure.
    jack_port_t* registerPort(const std::string& shortName, const char* type, unsigned long flags);
    void unregisterPort(jack_port_t* port);
    // Full names ("client:port").
    bool connect(const std::string& source, const std::string& destination);
    std::vector<std::string> ports(const char* type, unsigned long flags) const;

    // At most maximumParticipants at a time. remove returns once the callbacks no longer
    // touch the participant.
    bool addParticipant(IJackParticipant* participant);
    void removeParticipant(IJackParticipant* participant);

    // JACK's times of the cycle being processed. JACK's process thread only, inside a
    // participant's process.
    const IJackCycleTimes& cycleTimes() const { return m_cycleTimes; }

    static constexpr int maximumParticipants = 16;

  private:
    IJackClient() = default;
    ~IJackClient() = delete;  // never destroyed: the process's end closes the connection
    bool openLocked();
    void closeLocked();
    void setError(const std::string& text);
    bool hasParticipants() const;
    void reapLostClients();
    void waitForCallbacks() const;
    void readCycleTimes();
    static void readClocksTogether(std::uint64_t& jackUsecs, std::int64_t& steadyNs);

    static int processCallback(jack_nframes_t frames, void* self);
    static void shutdownCallback(jack_status_t code, const char* reason, void* self);
    static int sampleRateCallback(jack_nframes_t rate, void* self);
    static int bufferSizeCallback(jack_nframes_t frames, void* self);

    mutable std::mutex m_lock;  // the control threads' operations
    jack_client_t* m_client =
        nullptr;  // guarded by m_lock; JACK's threads get it as their argument
    std::atomic<bool> m_lost{
        false};  // set by the shutdown callback under m_errorLock, cleared by open
    std::atomic<std::uint32_t> m_sampleRate{0};  // written by open and JACK's rate callback
    std::atomic<std::uint32_t> m_bufferSize{0};  // written by open and JACK's buffer-size callback
    mutable std::mutex m_errorLock;              // the shutdown callback writes the text too
    std::string m_errorText;                     // guarded by m_errorLock
    // The open client's server, for the shutdown callback (which reads no environment:
    // another thread may be changing it). Guarded by m_errorLock.
    std::string m_serverName;
    std::atomic<IJackParticipant*> m_participants[maximumParticipants] =
        {};                            // read by the callbacks
    std::atomic<int> m_inCallback{0};  // callbacks running now; removal waits for 0
    // The client the process callback asks for its cycle times: set before activation,
    // cleared after the client closed (when its callbacks no longer run).
    std::atomic<jack_client_t*> m_processClient{nullptr};
    IJackCycleTimes m_cycleTimes;  // JACK's process thread only

    // The shutdown callback wakes the reaper, which closes the lost client.
    std::thread m_reaper;  // started by the first open, never ends
    std::mutex m_reapLock;
    std::condition_variable m_reapWake;
    bool m_reapPending = false;  // guarded by m_reapLock
};

// Does a JACK server answer? Opens the client to find out (it stays open for later use).
bool jackServerAnswers();
