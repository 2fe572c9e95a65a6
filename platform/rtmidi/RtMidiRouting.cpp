// Sends, System Exclusive, device input and retrieve: how messages travel along links.

#include "platform/rtmidi/RtMidiSubsystem.hpp"

#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/rtmidi/RtMidiValidation.hpp"

#include <algorithm>
#include <cstring>

namespace {

// Copies the record out instead of casting the pointer, since the caller's block comes with no
// promise of alignment. With 16-byte records, index 2 starts at byte 32.
RtMidiMessage messageAt(const void* block, std::uint32_t index) {
    RtMidiMessage message;
    std::memcpy(&message, static_cast<const std::uint8_t*>(block) + index * rtmidiMessageBytes,
                rtmidiMessageBytes);
    return message;
}

// Time 0 means at once. Otherwise the difference is taken unsigned, which may wrap, and then read
// as signed, so the test holds across the wrap of the 32-bit clock: stamp 5 against clock
// 0xFFFFFFFB gives 10, still 10 ms ahead, while stamp 1000 against 1500 gives -500 and is due.
bool isDueNow(std::int32_t time) {
    return time == 0 || static_cast<std::int32_t>(static_cast<std::uint32_t>(time) -
                                                  rtmidiClock().milliseconds()) <= 0;
}

}  // namespace

// dueNs: the times of a timed send, or null when each message's own time stamp counts.
int RtMidiSubsystem::checkSources(const void* messages, std::uint32_t count,
                                  const std::int64_t* dueNs) const {
    std::uint32_t scheduled = 0;
    const std::int64_t nowNs = rtmidiClock().valueNs();
    for (std::uint32_t i = 0; i < count; ++i) {
        const RtMidiMessage message = messageAt(messages, i);
        const RtMidiInstance* source = find(message.instance);
        if (source == nullptr) return RtMidiResult::invalidInstance;
        if (!(source->enabled & RtMidiFlags::send)) return RtMidiResult::notEnabled;
        const bool now = dueNs ? dueNs[i] <= nowNs : isDueNow(message.time);
        scheduled += now ? 0 : 1;
    }
    // Three later messages ask for six places when there is a lead. scheduleShort may use fewer,
    // because a devices' half already inside the lead goes out without being queued.
    if (m_backend->outputLeadMs() > 0)
        scheduled *= 2;  // one entry for the devices, one for the instances
    // The answer stays good after the check: the router schedules with m_mutex held, and the
    // scheduler thread itself only takes entries out.
    if (scheduled > 0 && !m_scheduler.hasRoomFor(scheduled))
        return RtMidiResult::resourceNotAvailable;
    return RtMidiResult::ok;
}

// Every message is checked before the first leaves: a refused send sends nothing.
int RtMidiSubsystem::send(const void* messages, std::uint32_t count, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::send)) return result;
    if (flags != 0 || (count > 0 && messages == nullptr)) return RtMidiResult::invalidParameter;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (const int result = rtmidiCheckMessage(messageAt(messages, i))) return result;
    }
    std::lock_guard lock(m_mutex);
    // prologue ran without the lock, so shutdown may have begun since then.
    if (m_closing) return RtMidiResult::subsystemFailure;
    if (const int result = checkSources(messages, count, nullptr)) return result;
    for (std::uint32_t i = 0; i < count; ++i) {
        RtMidiPacket packet;
        packet.message = messageAt(messages, i);
        packet.source = packet.message.instance;
        if (isDueNow(packet.message.time)) {
            // find cannot return null here: checkSources found the source and the lock has been
            // held since.
            routeFrom(*find(packet.source), packet, false);
        } else {
            // Stamps are 32-bit milliseconds, the scheduler counts 64-bit nanoseconds: a widened
            // 2500 becomes 2,500,000,000. The group stays 0, so withdraw does not reach these
            // sends.
            const std::int64_t due =
                rtmidiClock().widen(static_cast<std::uint32_t>(packet.message.time));
            scheduleShort(due * 1'000'000, std::move(packet));
        }
    }
    return RtMidiResult::ok;
}

// Works like send, but dueNs decides when a message leaves, not the stamp inside it.
int RtMidiSubsystem::sendAt(const void* messages, const std::int64_t* dueNs, std::uint32_t count,
                            std::uint32_t group) {
    if (const int result = prologue(RtMidiOperation::send)) return result;
    if (count > 0 && (messages == nullptr || dueNs == nullptr))
        return RtMidiResult::invalidParameter;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (const int result = rtmidiCheckMessage(messageAt(messages, i))) return result;
    }
    std::lock_guard lock(m_mutex);
    if (m_closing) return RtMidiResult::subsystemFailure;
    if (const int result = checkSources(messages, count, dueNs)) return result;
    const std::int64_t nowNs = rtmidiClock().valueNs();
    // Reading the count under the lock ties the packets to the withdrawals made so far; the next
    // withdraw raises it and they no longer match. A new group gets its entry here.
    const std::uint32_t generation = group != 0 ? m_cuts[group].generation : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        RtMidiPacket packet;
        packet.message = messageAt(messages, i);
        packet.source = packet.message.instance;
        if (dueNs[i] <= nowNs) {
            routeFrom(*find(packet.source), packet, false);
            continue;
        }
        packet.message.time = static_cast<std::int32_t>(dueNs[i] / 1'000'000);
        packet.group = group;
        packet.generation = generation;
        scheduleShort(dueNs[i], std::move(packet));
    }
    return RtMidiResult::ok;
}

// Takes back what a group has scheduled from a time on. cutNs returns the cut really used, which
// may be later than asked; on failure it is just fromNs.
int RtMidiSubsystem::withdraw(std::uint32_t group, std::int64_t fromNs, std::int64_t& cutNs) {
    cutNs = fromNs;
    if (const int result = prologue(RtMidiOperation::withdraw)) return result;
    if (group == 0) return RtMidiResult::invalidParameter;
    std::lock_guard lock(m_mutex);
    if (m_closing) return RtMidiResult::subsystemFailure;
    // The cut is never in the past. The backend may push it later still, and the second max keeps
    // it from moving back: asked for 900 at clock 1000 with a backend answer of 1020, the cut is
    // 1020.
    std::int64_t cut = std::max(fromNs, rtmidiClock().valueNs());
    cut = std::max(cut, m_backend->withdraw(group, cut));
    // Drops entries by their queue time. A devices' half is queued early by the lead, so with a
    // lead of 20 ms one due at 1010 and queued at 990 stays after a cut at 1000; withdrawn then
    // stops it in deliverDue by its real due time.
    m_scheduler.withdraw(group, cut);
    GroupCut& last = m_cuts[group];
    // Packets sent from here on carry the new count and pass withdrawn even when they are due
    // after the cut.
    ++last.generation;
    last.cutNs = cut;
    cutNs = cut;
    return RtMidiResult::ok;
}

std::uint32_t RtMidiSubsystem::outputLeadMs() const {
    // The constructor drops the backend when availability is not ok, so this test must come before
    // the pointer is used.
    if (m_availability != RtMidiResult::ok || m_shutDown) return 0;
    return m_backend->outputLeadMs();
}

// A packet the scheduler took out just before its group's withdrawal, due after the cut.
bool RtMidiSubsystem::withdrawn(const RtMidiPacket& packet) const {
    if (packet.group == 0) return false;
    const auto found = m_cuts.find(packet.group);
    return found != m_cuts.end() && packet.generation != found->second.generation &&
           packet.dueNs >= found->second.cutNs;
}

// A backend with an output lead gets the message that much before its time, so that it
// can place it exactly; the program's instances still receive it at its time. Called
// with the router's lock held, after checkSources found room for both entries.
void RtMidiSubsystem::scheduleShort(std::int64_t dueNs, RtMidiPacket&& packet) {
    // Both halves keep the real due time, which output passes to the backend and withdrawn
    // compares; the shift by the lead touches the queue time alone.
    packet.dueNs = dueNs;
    const std::int64_t lead = static_cast<std::int64_t>(m_backend->outputLeadMs()) * 1'000'000;
    if (lead <= 0) {
        m_scheduler.schedule(dueNs, std::move(packet));
        return;
    }
    RtMidiPacket devices = packet;
    devices.part = RtMidiDelivery::devices;
    packet.part = RtMidiDelivery::instances;
    // With a lead of 20 ms a message due at 1000 belongs in the queue at 980. If the clock already
    // shows 985, the devices' half goes out now and the backend still learns the time 1000.
    if (dueNs - lead <= rtmidiClock().valueNs())
        routeFrom(*find(devices.source), devices, false);
    else
        m_scheduler.schedule(dueNs - lead, std::move(devices));
    m_scheduler.schedule(dueNs, std::move(packet));
}

int RtMidiSubsystem::sendSysEx(const void* buffer, std::uint32_t length, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::sendSysEx)) return result;
    // The length is compared with the header size first, since the unsigned subtraction after it
    // would wrap to a huge number for a shorter buffer.
    if (flags != 0 || buffer == nullptr || length < rtmidiSysExHeaderBytes ||
        length - rtmidiSysExHeaderBytes > rtmidiMaxSysExBytes)
        return RtMidiResult::invalidParameter;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    RtMidiSysExHeader header;
    std::memcpy(&header, bytes, sizeof header);
    const std::uint8_t* data = bytes + rtmidiSysExHeaderBytes;
    const std::size_t dataLength = length - rtmidiSysExHeaderBytes;
    if (const int result = rtmidiCheckSysEx(data, dataLength)) return result;

    std::lock_guard lock(m_mutex);
    if (m_closing) return RtMidiResult::subsystemFailure;
    RtMidiInstance* source = find(header.instance);
    if (source == nullptr) return RtMidiResult::invalidInstance;
    if (!(source->enabled & RtMidiFlags::send)) return RtMidiResult::notEnabled;
    RtMidiPacket packet;
    packet.source = header.instance;
    packet.message.instance = header.instance;
    packet.message.time = header.time;
    packet.message.status = 0xF0;
    packet.sysex.assign(data, data + dataLength);
    if (isDueNow(header.time)) {
        routeFrom(*source, packet, false);
        return RtMidiResult::ok;
    }
    const std::int64_t due = rtmidiClock().widen(static_cast<std::uint32_t>(header.time));
    packet.dueNs = due * 1'000'000;
    // One entry for everyone, with no early devices' half. No room was reserved beforehand, so a
    // full or stopped scheduler shows in the return value.
    return m_scheduler.schedule(packet.dueNs, std::move(packet))
               ? RtMidiResult::ok
               : RtMidiResult::resourceNotAvailable;
}

// Scheduler thread: the time of a message sent earlier has come.
void RtMidiSubsystem::deliverDue(RtMidiPacket& packet) {
    std::lock_guard lock(m_mutex);
    if (m_closing || withdrawn(packet)) return;
    // The source may have been deleted while the packet waited; then it is dropped. Its send flag
    // was checked at sending and is not tested again.
    if (RtMidiInstance* source = find(packet.source)) routeFrom(*source, packet, false);
}

// Backend thread: a device sent us something. It is checked like any outside input.
void RtMidiSubsystem::deviceInput(std::size_t port, const std::uint8_t* bytes, std::size_t length) {
    if (rtmidiCheckDeviceBytes(bytes, length) != RtMidiResult::ok) {
        ++m_droppedInput;
        return;
    }
    std::lock_guard lock(m_mutex);
    // Ports past the instance limit have no instance, so a port number can lie beyond the table.
    if (m_closing || port >= m_portInstances.size()) return;
    RtMidiInstance* device = find(m_portInstances[port]);
    // For a device the send flag means that its input may enter the router.
    if (device == nullptr || !(device->enabled & RtMidiFlags::send)) return;
    RtMidiPacket packet;
    packet.source = device->handle;
    packet.message.instance = device->handle;
    if (bytes[0] == 0xF0) {
        packet.message.status = 0xF0;
        packet.sysex.assign(bytes, bytes + length);
    } else {
        packet.message.status = bytes[0];
        packet.message.data1 = length > 1 ? bytes[1] : 0;
        packet.message.data2 = length > 2 ? bytes[2] : 0;
    }
    routeFrom(*device, packet, true);
}

// One hop along each link. A device's link back to itself is its loopback and is
// followed only from output, never again from the input it produced.
void RtMidiSubsystem::routeFrom(RtMidiInstance& from, const RtMidiPacket& packet, bool fromDevice) {
    for (const RtMidiHandle target : from.targets) {
        if (from.hardware && target == from.handle) continue;
        if (RtMidiInstance* to = find(target)) deliverTo(from, *to, packet, fromDevice);
    }
}

void RtMidiSubsystem::deliverTo(RtMidiInstance& from, RtMidiInstance& to,
                                const RtMidiPacket& packet, bool fromDevice) {
    if (!(to.enabled & RtMidiFlags::receive)) return;
    if (to.hardware) {
        // A wake-up message is neither played nor echoed by a device; program instances linked to
        // the sender still get it.
        if (rtmidiIsWakeUp(packet.message)) return;
        if (packet.part != RtMidiDelivery::instances) output(to, packet);
        // The loopback is heard at the message's time, so it travels with the instances' part.
        if (packet.part != RtMidiDelivery::devices && !fromDevice && to.loopsBack() &&
            (to.enabled & RtMidiFlags::send)) {
            // The echo goes on as if it were the device's own input: receivers see the device as
            // sender, and part is reset so that other devices linked from it get the message too.
            // Passing true for fromDevice keeps those from echoing again, which ends the
            // recursion.
            RtMidiPacket echoed = packet;
            echoed.source = to.handle;
            echoed.part = RtMidiDelivery::everyone;
            routeFrom(to, echoed, true);
        }
        return;
    }
    if (packet.part == RtMidiDelivery::devices) return;
    // Retrieve hands out 16-byte records only; System Exclusive goes to devices alone.
    if (!packet.sysex.empty()) return;
    // A full queue refuses the newcomer and keeps the older messages.
    if (to.input.size() >= rtmidiMaxQueuedInput) {
        ++m_droppedInput;
        return;
    }
    RtMidiMessage message = packet.message;
    // The receiver sees the instance one link before it and the time of arrival, not the sender's
    // stamp.
    message.instance = from.handle;
    message.time = static_cast<std::int32_t>(rtmidiClock().milliseconds());
    to.input.push_back(message);
    to.inputChanged.notify_all();
}

void RtMidiSubsystem::output(RtMidiInstance& device, const RtMidiPacket& packet) {
    // A backend places a due time in the past at once.
    const std::int64_t dueNs = packet.dueNs != 0 ? packet.dueNs : rtmidiClock().valueNs();
    if (!packet.sysex.empty()) {
        m_backend->output(device.port, packet.sysex.data(), packet.sysex.size(), dueNs, 0);
        return;
    }
    const RtMidiMessage& message = packet.message;
    const std::uint8_t bytes[3] = {message.status, message.data1, message.data2};
    // The status byte is added to the count: a note on (0x90) goes out as three bytes, a program
    // change (0xC0) as two.
    const int dataBytes = rtmidiDataByteCount(message.status);
    m_backend->output(device.port, bytes, static_cast<std::size_t>(dataBytes) + 1, dueNs,
                      packet.group);
}

int RtMidiSubsystem::retrieve(RtMidiHandle handle, void* buffer, std::uint32_t& bytes,
                              std::uint32_t flags, std::stop_token stop) {
    // bytes carries the capacity in and the filled length out. It is cleared first so that every
    // failure reports 0.
    const std::uint32_t capacity = bytes;
    bytes = 0;
    if (const int result = prologue(RtMidiOperation::retrieve)) return result;
    if (flags != 0 || buffer == nullptr) return RtMidiResult::invalidParameter;
    if (capacity < rtmidiMessageBytes) return RtMidiResult::bufferTooSmall;

    std::unique_lock lock(m_mutex);
    const auto found = m_instances.find(handle);
    if (found == m_instances.end()) return RtMidiResult::invalidInstance;
    if (found->second->hardware) return RtMidiResult::invalidParameter;
    InstancePtr instance = found->second;  // survives a delete while we wait
    instance->inputChanged.wait(lock, stop, [&] {
        return !instance->input.empty() || instance->stopRequested || instance->deleted ||
               m_closing;
    });
    // Shutdown and deletion win over messages still queued, which are then not handed out.
    if (m_closing) return RtMidiResult::subsystemFailure;
    if (instance->deleted) return RtMidiResult::invalidInstance;
    if (instance->input.empty()) {
        // Cleared only when the queue was empty: a request that meets waiting messages lets them
        // out first and ends a later wait.
        instance->stopRequested = false;
        return RtMidiResult::interrupted;  // a stop request, or the caller's stop token
    }
    // A 40-byte buffer holds two records; with three queued, 32 bytes are filled and the third
    // stays.
    std::size_t count =
        std::min<std::size_t>(capacity / rtmidiMessageBytes, instance->input.size());
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(out + i * rtmidiMessageBytes, &instance->input.front(), rtmidiMessageBytes);
        instance->input.pop_front();
    }
    bytes = static_cast<std::uint32_t>(count * rtmidiMessageBytes);
    return RtMidiResult::ok;
}

// The request is remembered: with no retrieve waiting, the next one that finds the queue empty
// returns at once. With several waiting, the first to see it clears it and the others wait on.
int RtMidiSubsystem::stopRetrieve(RtMidiHandle handle) {
    if (m_availability != RtMidiResult::ok) return m_availability;
    std::lock_guard lock(m_mutex);
    RtMidiInstance* instance = find(handle);
    if (instance == nullptr) return RtMidiResult::invalidInstance;
    instance->stopRequested = true;
    instance->inputChanged.notify_all();
    return RtMidiResult::ok;
}
