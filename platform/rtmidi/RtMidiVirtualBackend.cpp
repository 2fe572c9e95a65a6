/*
 * Plays the part of MIDI hardware in memory: output goes into a bounded log, injected bytes go to
 * the sink, and arranged results are handed out until used up. The sink has a lock of its own,
 * apart from the one for log, flags and results, and no method takes both. A sink may therefore
 * call output while it is handling injected input.
 */
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

#include "platform/rtmidi/RtMidiRecords.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"

RtMidiVirtualBackend::RtMidiVirtualBackend()
    : RtMidiVirtualBackend(std::vector<RtMidiPort>{{rtmidiVirtualPortName, RtMidiFlags::both}}) {}

// The size is read from m_ports, not the moved-from parameter; this needs m_ports declared before
// m_enabled.
RtMidiVirtualBackend::RtMidiVirtualBackend(std::vector<RtMidiPort> ports)
    : m_ports(std::move(ports)), m_enabled(m_ports.size(), 0) {}

int RtMidiVirtualBackend::open(RtMidiInputSink& sink) {
    std::lock_guard lock(m_sinkMutex);
    m_sink = &sink;
    return RtMidiResult::ok;
}

void RtMidiVirtualBackend::close() {
    std::lock_guard lock(m_sinkMutex);
    m_sink = nullptr;
}

int RtMidiVirtualBackend::enablePort(std::size_t port, std::uint32_t flags) {
    std::lock_guard lock(m_mutex);
    if (port >= m_enabled.size()) return RtMidiResult::hardwareFailure;
    // Flags are a set, not a count: one disable undoes two enables.
    m_enabled[port] |= flags;
    return RtMidiResult::ok;
}

int RtMidiVirtualBackend::disablePort(std::size_t port, std::uint32_t flags) {
    std::lock_guard lock(m_mutex);
    if (port >= m_enabled.size()) return RtMidiResult::hardwareFailure;
    m_enabled[port] &= ~flags;
    return RtMidiResult::ok;
}

void RtMidiVirtualBackend::output(std::size_t port, const std::uint8_t* bytes, std::size_t length,
                                  std::int64_t dueNs, std::uint32_t group) {
    RtMidiLogEntry entry;
    // Rounds down to whole milliseconds: 1'999'999 ns gives 1. The entry is logged at once, even
    // when dueNs lies ahead.
    entry.clockMs = static_cast<std::uint32_t>(dueNs / 1'000'000);
    entry.dueNs = dueNs;
    entry.at = std::chrono::steady_clock::now();
    entry.port = port;
    entry.bytes.assign(bytes, bytes + length);
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(std::move(entry));
        while (m_log.size() > m_logLimit) m_log.pop_front();
    }
    m_logGrew.notify_all();
}

int RtMidiVirtualBackend::arrangedResult(RtMidiOperation operation) {
    std::lock_guard lock(m_mutex);
    Arranged& arranged = m_arranged[static_cast<std::size_t>(operation)];
    // Arranged with times 2, the result comes back twice, then ok again.
    if (arranged.times <= 0) return RtMidiResult::ok;
    --arranged.times;
    return arranged.result;
}

void RtMidiVirtualBackend::arrangeResult(RtMidiOperation operation, int result, int times) {
    std::lock_guard lock(m_mutex);
    m_arranged[static_cast<std::size_t>(operation)] = Arranged{result, times};
}

void RtMidiVirtualBackend::injectInput(std::size_t port, std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(m_sinkMutex);
    // The lock is held during the call, so the sink must not call close or injectInput from here.
    // After close the bytes are dropped.
    if (m_sink != nullptr) m_sink->deviceInput(port, bytes.data(), bytes.size());
}

std::vector<RtMidiLogEntry> RtMidiVirtualBackend::log() const {
    std::lock_guard lock(m_mutex);
    return {m_log.begin(), m_log.end()};
}

std::size_t RtMidiVirtualBackend::logSize() const {
    std::lock_guard lock(m_mutex);
    return m_log.size();
}

void RtMidiVirtualBackend::clearLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void RtMidiVirtualBackend::setLogLimit(std::size_t entries) {
    std::lock_guard lock(m_mutex);
    m_logLimit = entries;
    while (m_log.size() > m_logLimit) m_log.pop_front();
}

bool RtMidiVirtualBackend::waitForLog(std::size_t entries,
                                      std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // Counts entries held now, not all ever logged: with a limit of 100, waiting for 101 runs out
    // the timeout and returns false.
    return m_logGrew.wait_for(lock, timeout, [&] { return m_log.size() >= entries; });
}

std::uint32_t RtMidiVirtualBackend::enabledFlags(std::size_t port) const {
    std::lock_guard lock(m_mutex);
    return port < m_enabled.size() ? m_enabled[port] : 0;
}
