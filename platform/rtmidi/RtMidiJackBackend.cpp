// The control side of the JACK backend: ports, enabling, the hand-over of output, the
// input thread. The process callback's side is in RtMidiJackProcess.cpp.

#include "platform/rtmidi/RtMidiJackBackend.hpp"

#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiRecords.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/sound/IJackClient.hpp"

#include <jack/midiport.h>

#include <chrono>
#include <system_error>

namespace {

constexpr std::size_t outputRingBytes = std::size_t{1}
                                        << 21;  // room for the largest System Exclusive
constexpr std::size_t inputRingBytes = std::size_t{1} << 18;
// The scheduler thread's wake-up may be late by this much and still meet its cycle.
constexpr std::uint32_t leadMarginMs = 5;

IJackClient& jack() {
    return IJackClient::instance();
}

bool isDeviceOperation(RtMidiOperation operation) {
    switch (operation) {
        case RtMidiOperation::enable:
        case RtMidiOperation::disable:
        case RtMidiOperation::send:
        case RtMidiOperation::sendSysEx:
        case RtMidiOperation::retrieve:
            return true;
        default:
            return false;
    }
}

}  // namespace

RtMidiJackBackend::RtMidiJackBackend()
    : m_outputRing(outputRingBytes),
      m_inputRing(inputRingBytes),
      m_pending(std::make_unique<Pending[]>(pendingCapacity)) {}

RtMidiJackBackend::~RtMidiJackBackend() {
    close();
}

int RtMidiJackBackend::open(RtMidiInputSink& sink) {
    if (!jack().open()) {
        setError(jack().errorText());
        return RtMidiResult::hardwareFailure;
    }
    // Synths (their inputs) come first: the first device is the program's default output.
    const std::string own = jack().clientName() + ":";
    std::vector<std::pair<std::string, std::uint32_t>> found;
    for (const auto& [flags, caps] : {std::pair{JackPortIsInput, RtMidiFlags::receive},
                                      std::pair{JackPortIsOutput, RtMidiFlags::send}}) {
        for (std::string& name : jack().ports(JACK_DEFAULT_MIDI_TYPE, flags)) {
            if (name.compare(0, own.size(), own) != 0 && found.size() < rtmidiMaxInstances)
                found.emplace_back(std::move(name), caps);
        }
    }
    m_slotCount = found.size();
    m_slots = std::make_unique<Slot[]>(m_slotCount);
    for (std::size_t i = 0; i < m_slotCount; ++i) {
        m_slots[i].peer = found[i].first;
        m_slots[i].caps = found[i].second;
    }

    m_sink = &sink;
    m_stopping = false;
    try {
        m_inputThread = std::thread([this] { inputLoop(); });
    } catch (const std::system_error&) {
        setError("the JACK input thread does not start");
        return RtMidiResult::subsystemFailure;
    }
    if (!jack().addParticipant(this)) {
        setError(jack().errorText());
        close();
        return RtMidiResult::hardwareFailure;
    }
    m_participating = true;
    return RtMidiResult::ok;
}

void RtMidiJackBackend::close() {
    if (m_participating) {
        jack().removeParticipant(this);
        m_participating = false;
    }
    for (std::size_t i = 0; i < m_slotCount; ++i) {
        releaseOwnPort(m_slots[i].out);
        releaseOwnPort(m_slots[i].in);
    }
    if (m_inputThread.joinable()) {
        m_stopping = true;
        m_inputReady.release();
        m_inputThread.join();
    }
    m_sink = nullptr;
}

std::vector<RtMidiPort> RtMidiJackBackend::ports() const {
    std::vector<RtMidiPort> ports;
    for (std::size_t i = 0; i < m_slotCount; ++i)
        ports.push_back({"MPU " + m_slots[i].peer, m_slots[i].caps});
    return ports;
}

jack_port_t* RtMidiJackBackend::connectOwnPort(Slot& slot, bool toPeer) {
    const std::string client = jack().clientName();
    std::string name = "MPU " + slot.peer;
    const std::size_t room = static_cast<std::size_t>(jack_port_name_size()) - client.size() - 2;
    name.resize(std::min(name.size(), room));
    jack_port_t* port = jack().registerPort(name, JACK_DEFAULT_MIDI_TYPE,
                                            toPeer ? JackPortIsOutput : JackPortIsInput);
    if (port == nullptr) {
        setError(jack().errorText());
        return nullptr;
    }
    const std::string own = jack_port_name(port);
    if (!(toPeer ? jack().connect(own, slot.peer) : jack().connect(slot.peer, own))) {
        jack().unregisterPort(port);
        setError("JACK does not connect \"" + own + "\" with \"" + slot.peer + "\"");
        return nullptr;
    }
    return port;
}

// The callback may hold the port's buffer until its cycle ends, so the port leaves its
// slot first and is unregistered once no cycle runs.
void RtMidiJackBackend::releaseOwnPort(std::atomic<jack_port_t*>& slotPort) {
    jack_port_t* port = slotPort.exchange(nullptr);
    if (port == nullptr) return;
    while (m_inProcess.load() != 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    jack().unregisterPort(port);
}

int RtMidiJackBackend::enablePort(std::size_t port, std::uint32_t flags) {
    if (port >= m_slotCount) return RtMidiResult::hardwareFailure;
    if (m_lost) {
        setError(jack().errorText());
        return RtMidiResult::hardwareFailure;
    }
    Slot& slot = m_slots[port];
    for (const bool toPeer : {true, false}) {
        const std::uint32_t flag = toPeer ? RtMidiFlags::receive : RtMidiFlags::send;
        std::atomic<jack_port_t*>& own = toPeer ? slot.out : slot.in;
        if (!(flags & flag) || !(slot.caps & flag) || own.load() != nullptr) continue;
        jack_port_t* registered = connectOwnPort(slot, toPeer);
        if (registered == nullptr) return RtMidiResult::hardwareFailure;
        own.store(registered);
    }
    return RtMidiResult::ok;
}

int RtMidiJackBackend::disablePort(std::size_t port, std::uint32_t flags) {
    if (port >= m_slotCount) return RtMidiResult::hardwareFailure;
    if (flags & RtMidiFlags::receive) releaseOwnPort(m_slots[port].out);
    if (flags & RtMidiFlags::send) releaseOwnPort(m_slots[port].in);
    return RtMidiResult::ok;
}

// The router's lock is held, so its callers take turns as the ring's one producer.
void RtMidiJackBackend::output(std::size_t port, const std::uint8_t* bytes, std::size_t length,
                               std::int64_t dueNs, std::uint32_t group) {
    if (m_lost.load(std::memory_order_relaxed) || port >= m_slotCount ||
        m_slots[port].out.load(std::memory_order_relaxed) == nullptr)
        return;
    RtMidiRingRecord record;
    record.port = static_cast<std::uint32_t>(port);
    record.length = static_cast<std::uint32_t>(length);
    record.group = group;
    const RtMidiClock& clock = rtmidiClock();
    RtMidiClock::SteadyClock::time_point instant;
    if (dueNs > clock.valueNs() && clock.instantOfNs(dueNs, instant))
        record.dueNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch())
                .count();
    if (!m_outputRing.write(record, bytes)) ++m_dropped;
}

// The withdrawal travels through the ring behind what was handed over before it, and the
// cycle that reads it answers with the time from which it withdrew: everything due before
// that has been written or goes at that cycle's first frame. Only that answer says which
// cycle took it (one may begin between the writing and any reading of ours, and a marker
// may wait behind the ring's head), so the cut is the answer, not a guess.
std::int64_t RtMidiJackBackend::withdraw(std::uint32_t group, std::int64_t cutNs) {
    if (m_lost.load(std::memory_order_relaxed)) return cutNs;
    const RtMidiClock& clock = rtmidiClock();
    RtMidiClock::SteadyClock::time_point instant;
    if (!clock.instantOfNs(cutNs, instant)) return cutNs;
    RtMidiRingRecord record;
    record.port = withdrawalPort;
    record.group = group;
    record.serial = ++m_withdrawals;
    record.dueNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count();
    if (!m_outputRing.write(record, nullptr)) {
        ++m_dropped;
        return cutNs;
    }
    const std::int64_t answerNs = awaitAnswer(record.serial);
    std::int64_t answered = 0;
    const RtMidiClock::SteadyClock::time_point from{std::chrono::nanoseconds(answerNs)};
    if (answerNs > record.dueNs && clock.valueNsAt(from, answered)) return answered;
    return cutNs;
}

// A server that runs no cycles for a while does not hold the caller: the cycles committed
// by then are claimed as the cut, and the marker, when it comes, withdraws from there.
std::int64_t RtMidiJackBackend::awaitAnswer(std::uint32_t serial) {
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    while (m_answeredSerial.load(std::memory_order_acquire) != serial) {
        if (m_lost.load() || std::chrono::steady_clock::now() >= deadline) {
            m_claimedNs.store(m_committedEndNs.load());
            m_claimedSerial.store(serial, std::memory_order_seq_cst);
            if (m_answeredSerial.load(std::memory_order_seq_cst) == serial) break;
            return m_claimedNs.load();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return m_answerNs.load(std::memory_order_relaxed);
}

std::uint32_t RtMidiJackBackend::outputLeadMs() const {
    const std::uint32_t rate = jack().sampleRate();
    if (rate == 0) return 0;
    return (jack().bufferSize() * 1000 + rate - 1) / rate + leadMarginMs;
}

int RtMidiJackBackend::arrangedResult(RtMidiOperation operation) {
    if (m_lost && isDeviceOperation(operation) && !m_lossReported.exchange(true))
        return RtMidiResult::hardwareFailure;
    return RtMidiResult::ok;
}

void RtMidiJackBackend::serverLost() {
    m_lost.store(true);
}

std::string RtMidiJackBackend::errorText() const {
    if (m_lost) return jack().errorText();
    std::lock_guard lock(m_errorMutex);
    return m_errorText;
}

void RtMidiJackBackend::setError(const std::string& text) {
    std::lock_guard lock(m_errorMutex);
    m_errorText = text;
}

std::string RtMidiJackBackend::peerName(std::size_t port) const {
    return port < m_slotCount ? m_slots[port].peer : std::string();
}

std::string RtMidiJackBackend::ownPortName(std::size_t port) const {
    if (port >= m_slotCount) return {};
    jack_port_t* own = m_slots[port].out.load();
    if (own == nullptr) own = m_slots[port].in.load();
    return own ? jack_port_name(own) : std::string();
}

void RtMidiJackBackend::inputLoop() {
    std::vector<std::uint8_t> bytes;
    for (;;) {
        m_inputReady.acquire();
        if (m_stopping.load()) return;
        RtMidiRingRecord record;
        while (m_inputRing.peek(record)) {
            bytes.resize(record.length);
            m_inputRing.take(bytes.data());
            m_sink->deviceInput(record.port, bytes.data(), bytes.size());
        }
    }
}
