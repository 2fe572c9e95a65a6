// The JACK backend inside the process callback: it may not lock, allocate or wait.

#include "platform/rtmidi/RtMidiJackBackend.hpp"

#include "platform/sound/IJackClient.hpp"

#include <jack/midiport.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr std::uint32_t shortMessageBytes = 3;

std::int64_t steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void RtMidiJackBackend::process(std::uint32_t frames) {
    m_inProcess.fetch_add(1);
    if (!m_lost.load(std::memory_order_relaxed) && frames > 0) {
        IJackClient& client = IJackClient::instance();
        m_cycleClock.startCycle(steadyNowNs(), frames, client.sampleRate(), client.cycleTimes());
        m_previousEndNs = m_committedEndNs.load(std::memory_order_relaxed);
        m_committedEndNs.store(std::max(m_previousEndNs, m_cycleClock.cycleEndNs()),
                               std::memory_order_seq_cst);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        writeOutput(frames);
        readInput(frames);
    }
    m_inProcess.fetch_sub(1);
}

// Messages due now (or late) go at frame 0 in the order of their times, those sent at once
// after the late ones, a System Exclusive among them when its turn at the ring's head
// comes; timed ones at their frames after that.
void RtMidiJackBackend::writeOutput(std::uint32_t frames) {
    for (std::size_t i = 0; i < m_slotCount; ++i) {
        jack_port_t* own = m_slots[i].out.load();
        void* buffer = own ? jack_port_get_buffer(own, frames) : nullptr;
        if (buffer != nullptr) jack_midi_clear_buffer(buffer);
        m_slots[i].cycleBuffer = buffer;
    }
    if (m_outputHeld.load(std::memory_order_relaxed)) return;
    for (;;) {
        drainOutputRing();
        if (!writePendingUpTo(0, frames) || !writeLongHead()) break;
    }
    writePendingUpTo(static_cast<std::int64_t>(frames) - 1, frames);
}

void RtMidiJackBackend::drainOutputRing() {
    RtMidiRingRecord record;
    while (m_outputRing.peek(record) && record.length <= shortMessageBytes) {
        if (record.port == withdrawalPort) {
            m_outputRing.skip();
            answerWithdrawal(record);
            continue;
        }
        if (record.length == 0 || record.port >= m_slotCount) {
            m_outputRing.skip();
            continue;
        }
        if (m_pendingEnd - m_pendingBegin >= pendingCapacity) return;
        // One sent at once goes after those that were due before this cycle and came late,
        // so that a note's end never overtakes its late start.
        Pending event;
        event.dueNs = record.dueNs != 0 ? record.dueNs : m_cycleClock.cycleStartNs();
        event.group = record.group;
        event.port = record.port;
        event.length = static_cast<std::uint8_t>(record.length);
        m_outputRing.take(event.bytes);
        insertPending(event);
    }
}

// What cycles before this one wrote stays written; from the marker's time or this cycle's
// start on, the group's messages go (from a claim's time, when the caller gave up waiting).
void RtMidiJackBackend::answerWithdrawal(const RtMidiRingRecord& record) {
    std::int64_t fromNs = std::max(record.dueNs, m_previousEndNs);
    if (m_claimedSerial.load(std::memory_order_seq_cst) == record.serial)
        fromNs = std::max(fromNs, m_claimedNs.load());
    withdrawPending(record.group, fromNs);
    m_answerNs.store(fromNs, std::memory_order_relaxed);
    m_answeredSerial.store(record.serial, std::memory_order_seq_cst);
}

// Sorted by time, equal times in the order sent; most arrive in order and go at the end.
void RtMidiJackBackend::insertPending(const Pending& event) {
    if (m_pendingEnd == pendingCapacity) {
        std::move(&m_pending[m_pendingBegin], &m_pending[m_pendingEnd], &m_pending[0]);
        m_pendingEnd -= m_pendingBegin;
        m_pendingBegin = 0;
    }
    std::size_t at = m_pendingEnd;
    while (at > m_pendingBegin && m_pending[at - 1].dueNs > event.dueNs) {
        m_pending[at] = m_pending[at - 1];
        --at;
    }
    m_pending[at] = event;
    ++m_pendingEnd;
}

// Drops the group's messages due at fromNs or later; those due at once stay.
void RtMidiJackBackend::withdrawPending(std::uint32_t group, std::int64_t fromNs) {
    std::size_t kept = m_pendingBegin;
    for (std::size_t i = m_pendingBegin; i < m_pendingEnd; ++i) {
        const Pending& event = m_pending[i];
        if (group != 0 && event.group == group && event.dueNs != 0 && event.dueNs >= fromNs)
            continue;
        m_pending[kept++] = event;
    }
    m_pendingEnd = kept;
}

// Writes the pending messages whose frame is at most `lastFrame`; false when a port's
// buffer is full (the rest waits for the next cycle).
bool RtMidiJackBackend::writePendingUpTo(std::int64_t lastFrame, std::uint32_t frames) {
    while (m_pendingBegin < m_pendingEnd) {
        const Pending& event = m_pending[m_pendingBegin];
        std::int64_t frame = event.dueNs == 0 ? 0 : m_cycleClock.nearestFrameOf(event.dueNs);
        if (frame > lastFrame) break;
        frame = std::clamp<std::int64_t>(frame, 0, static_cast<std::int64_t>(frames) - 1);
        if (void* buffer = m_slots[event.port].cycleBuffer) {
            if (jack_midi_event_write(buffer, static_cast<jack_nframes_t>(frame), event.bytes,
                                      event.length) != 0)
                return false;
        } else {
            ++m_dropped;  // the port was disabled meanwhile
        }
        ++m_pendingBegin;
    }
    if (m_pendingBegin == m_pendingEnd) m_pendingBegin = m_pendingEnd = 0;
    return true;
}

// A System Exclusive at the ring's head goes at frame 0 when it fits; one that cannot fit
// even an empty buffer is dropped. False when there is none or it must wait.
bool RtMidiJackBackend::writeLongHead() {
    RtMidiRingRecord record;
    if (!m_outputRing.peek(record) || record.length <= shortMessageBytes) return false;
    void* buffer = record.port < m_slotCount ? m_slots[record.port].cycleBuffer : nullptr;
    if (buffer == nullptr) {
        m_outputRing.skip();
        ++m_dropped;
        return true;
    }
    if (record.length > jack_midi_max_event_size(buffer)) {
        if (jack_midi_get_event_count(buffer) > 0) return false;
        m_outputRing.skip();
        ++m_dropped;
        return true;
    }
    jack_midi_data_t* room = jack_midi_event_reserve(buffer, 0, record.length);
    if (room == nullptr) return false;
    m_outputRing.take(room);
    return true;
}

void RtMidiJackBackend::readInput(std::uint32_t frames) {
    bool arrived = false;
    for (std::size_t i = 0; i < m_slotCount; ++i) {
        jack_port_t* own = m_slots[i].in.load();
        void* buffer = own ? jack_port_get_buffer(own, frames) : nullptr;
        if (buffer == nullptr) continue;
        const std::uint32_t count = jack_midi_get_event_count(buffer);
        for (std::uint32_t n = 0; n < count; ++n) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, n) != 0 || event.size == 0) continue;
            RtMidiRingRecord record;
            record.port = static_cast<std::uint32_t>(i);
            record.length = static_cast<std::uint32_t>(event.size);
            if (m_inputRing.write(record, event.buffer))
                arrived = true;
            else
                ++m_dropped;
        }
    }
    if (arrived) m_inputReady.release();
}
