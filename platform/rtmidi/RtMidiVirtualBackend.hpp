#pragma once
// The backend without devices, for tests and machines without MIDI. Its one port
// "MPU-401 Virtual" keeps a log of what it was sent with the clock time of delivery;
// tests inject device input and arrange result codes for the next calls.

#include "platform/rtmidi/RtMidiBackend.hpp"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

constexpr const char* rtmidiVirtualPortName = "MPU-401 Virtual";

struct RtMidiLogEntry {
    std::uint32_t clockMs = 0;                   // subsystem clock it was delivered for (ms)
    std::int64_t dueNs = 0;                      // the same in nanoseconds
    std::chrono::steady_clock::time_point at{};  // steady time at delivery
    std::size_t port = 0;
    std::vector<std::uint8_t> bytes;
};

class RtMidiVirtualBackend : public RtMidiBackend {
  public:
    RtMidiVirtualBackend();  // the one port rtmidiVirtualPortName
    explicit RtMidiVirtualBackend(std::vector<RtMidiPort> ports);

    const char* name() const override { return "virtual"; }
    int open(RtMidiInputSink& sink) override;
    void close() override;
    std::vector<RtMidiPort> ports() const override { return m_ports; }
    int enablePort(std::size_t port, std::uint32_t flags) override;
    int disablePort(std::size_t port, std::uint32_t flags) override;
    void output(std::size_t port, const std::uint8_t* bytes, std::size_t length, std::int64_t dueNs,
                std::uint32_t group) override;
    int arrangedResult(RtMidiOperation operation) override;

    // Test side; any thread.
    void arrangeResult(RtMidiOperation operation, int result, int times = 1);
    void injectInput(std::size_t port, std::vector<std::uint8_t> bytes);
    std::vector<RtMidiLogEntry> log() const;
    std::size_t logSize() const;
    void clearLog();
    // The log keeps the newest `entries` only (100000 unless changed).
    void setLogLimit(std::size_t entries);
    // Waits until the log holds at least `entries`, or the time is up.
    bool waitForLog(std::size_t entries, std::chrono::milliseconds timeout) const;
    std::uint32_t enabledFlags(std::size_t port) const;

  private:
    struct Arranged {
        int result = 0;
        int times = 0;
    };

    std::vector<RtMidiPort> m_ports;

    // Guarded by m_mutex: written by senders, the scheduler thread and tests.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_logGrew;
    std::deque<RtMidiLogEntry> m_log;
    std::size_t m_logLimit = 100000;
    std::array<Arranged, rtmidiOperationCount> m_arranged{};
    std::vector<std::uint32_t> m_enabled;
    // Held while a test's input is handed over, so that close() waits for it to finish.
    std::mutex m_sinkMutex;
    RtMidiInputSink* m_sink = nullptr;  // guarded by m_sinkMutex
};
