/*
 * Keeps the instances and their links and brings the subsystem up and down. Most calls begin with
 * prologue, check their arguments and then take m_mutex, which guards the instance map, the list
 * order and the links. The constructor starts the scheduler, opens the backend and adds its ports
 * as instances; if a step fails, the object still exists and calls that go through prologue return
 * the stored result. Timed waits have a mutex and condition of their own. shutdown wakes waiting
 * callers first, then stops the scheduler, the backend and the clock in that order.
 */
#include "platform/rtmidi/RtMidiSubsystem.hpp"

#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"

#include <chrono>
#include <cstring>

namespace {

// Zeroes the field, then copies what fits. A name as long as the field leaves no terminating zero,
// such as 32 characters in the 32-byte instance field.
void copyName(char* field, std::size_t fieldLength, const std::string& name) {
    std::memset(field, 0, fieldLength);
    std::memcpy(field, name.data(), std::min(fieldLength, name.size()));
}

// A caller's record array: every record must say it is of our size.
template <class Record>
int checkRecords(int count, const Record* records) {
    if (count < 0 || (count > 0 && records == nullptr)) return RtMidiResult::invalidParameter;
    // All sizes are checked before the caller of this function fills the first record, so a
    // refused list is left untouched.
    for (int i = 0; i < count; ++i) {
        if (records[i].size != sizeof(Record)) return RtMidiResult::invalidParameter;
    }
    return RtMidiResult::ok;
}

}  // namespace

RtMidiSubsystem::RtMidiSubsystem(RtMidiBackendChoice choice)
    : m_backend(std::move(choice.backend)),
      m_availability(choice.result),
      m_description(std::move(choice.description)),
      m_scheduler(
          rtmidiClock(), [this](RtMidiPacket& packet) { deliverDue(packet); },
          rtmidiMaxPendingSends) {
    rtmidiClock().reset();
    if (m_availability == RtMidiResult::ok && !m_backend) m_availability = RtMidiResult::noBackend;
    if (m_availability == RtMidiResult::ok) m_availability = m_scheduler.start();
    if (m_availability == RtMidiResult::ok) {
        // The backend gets this object before its ports are instances. Input that arrives this
        // early is dropped in deviceInput, because m_portInstances is still empty.
        m_availability = m_backend->open(*this);
        if (m_availability != RtMidiResult::ok) {
            m_description += ": the backend did not open";
            const std::string why = m_backend->errorText();
            if (!why.empty()) m_description += " (" + why + ")";
        }
    }
    if (m_availability == RtMidiResult::ok)
        addHardwareInstances();
    else
        m_backend.reset();
}

RtMidiSubsystem::~RtMidiSubsystem() {
    shutdown();
}

void RtMidiSubsystem::shutdown() {
    // Only the first call does the work; the destructor's call after an explicit shutdown returns
    // here.
    if (m_shutDown.exchange(true)) return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock that retrieve holds while testing it, so a waiter cannot test, miss
        // the notice and sleep on.
        m_closing = true;
        for (auto& [handle, instance] : m_instances) instance->inputChanged.notify_all();
    }
    {
        std::lock_guard lock(m_waitMutex);
        m_waitsClosing = true;
    }
    m_waitWake.notify_all();
    // Called without m_mutex: stop joins the scheduler thread, which may be inside deliverDue
    // waiting for that lock. The backend closes afterwards, so no due packet reaches a closed one.
    m_scheduler.stop();
    if (m_backend) m_backend->close();
    rtmidiClock().stop();
}

// The order matters: m_backend is null unless m_availability is ok. A result other than ok from
// arrangedResult ends the calling operation.
int RtMidiSubsystem::prologue(RtMidiOperation operation) const {
    if (m_availability != RtMidiResult::ok) return m_availability;
    if (m_shutDown) return RtMidiResult::subsystemFailure;
    return m_backend->arrangedResult(operation);
}

void RtMidiSubsystem::addHardwareInstances() {
    std::lock_guard lock(m_mutex);
    const std::vector<RtMidiPort> ports = m_backend->ports();
    for (std::size_t port = 0; port < ports.size() && m_instances.size() < rtmidiMaxInstances;
         ++port) {
        auto instance = std::make_shared<RtMidiInstance>();
        instance->handle = m_nextHandle++;
        instance->classHandle = rtmidiHardwareClass;
        instance->name = uniqueHardwareName(ports[port].name);
        instance->capabilities = ports[port].capabilities & RtMidiFlags::both;
        instance->hardware = true;
        instance->port = port;
        m_order.push_back(instance->handle);
        // The index in this list is the port number, by which deviceInput finds the instance, so
        // ports must be added in order and without gaps.
        m_portInstances.push_back(instance->handle);
        m_instances.emplace(instance->handle, std::move(instance));
    }
}

// Port names from a device may be long or repeat; instance names may not.
std::string RtMidiSubsystem::uniqueHardwareName(const std::string& name) const {
    std::string base = name.substr(0, rtmidiNameLength);
    if (base.empty()) base = "MPU";
    std::string candidate = base;
    // Tries 2, 3 and so on until a name is free. The base is cut to make room: a taken
    // 32-character name keeps 30 characters before a space and the 2, and 29 once the number has
    // two digits.
    for (int number = 2; nameTaken(candidate); ++number) {
        const std::string suffix = " " + std::to_string(number);
        candidate = base.substr(0, rtmidiNameLength - suffix.size()) + suffix;
    }
    return candidate;
}

// The caller must hold m_mutex, and the pointer is good only while it does, since deleteInstance
// may drop the instance.
RtMidiInstance* RtMidiSubsystem::find(RtMidiHandle handle) const {
    const auto found = m_instances.find(handle);
    return found == m_instances.end() ? nullptr : found->second.get();
}

bool RtMidiSubsystem::nameTaken(const std::string& name) const {
    for (const auto& [handle, instance] : m_instances) {
        if (instance->name == name) return true;
    }
    return false;
}

int RtMidiSubsystem::classCount(int& count) {
    count = 0;
    if (const int result = prologue(RtMidiOperation::classCount)) return result;
    count = 2;
    return RtMidiResult::ok;
}

int RtMidiSubsystem::classList(int count, RtMidiClassRecord* records) {
    if (const int result = prologue(RtMidiOperation::classList)) return result;
    if (const int result = checkRecords(count, records)) return result;
    const struct {
        RtMidiHandle handle;
        const char* name;
    } classes[] = {
        {rtmidiHardwareClass, rtmidiHardwareClassName},
        {rtmidiApplicationClass, rtmidiApplicationClassName},
    };
    // Records after the second get handle 0 and an empty name; known also keeps the index inside
    // classes.
    for (int i = 0; i < count; ++i) {
        const bool known = i < 2;
        records[i].handle = known ? classes[i].handle : 0;
        copyName(records[i].name, sizeof records[i].name, known ? classes[i].name : "");
    }
    return RtMidiResult::ok;
}

int RtMidiSubsystem::instanceCount(int& count) {
    count = 0;
    if (const int result = prologue(RtMidiOperation::instanceCount)) return result;
    std::lock_guard lock(m_mutex);
    count = static_cast<int>(m_order.size());
    return RtMidiResult::ok;
}

// Fills up to `count` records in list order; records beyond the instances that exist
// get handle 0 and an empty name.
int RtMidiSubsystem::instanceList(int count, RtMidiInstanceRecord* records) {
    if (const int result = prologue(RtMidiOperation::instanceList)) return result;
    if (const int result = checkRecords(count, records)) return result;
    std::lock_guard lock(m_mutex);
    for (int i = 0; i < count; ++i) {
        RtMidiInstanceRecord& record = records[i];
        const RtMidiInstance* instance =
            static_cast<std::size_t>(i) < m_order.size() ? find(m_order[i]) : nullptr;
        record.handle = instance ? instance->handle : 0;
        record.classHandle = instance ? instance->classHandle : 0;
        copyName(record.name, sizeof record.name, instance ? instance->name : std::string());
        record.enabled = instance ? instance->enabled : 0;
        record.capabilities = instance ? instance->capabilities : 0;
    }
    return RtMidiResult::ok;
}

int RtMidiSubsystem::createInstance(RtMidiHandle classHandle, RtMidiHandle& instance,
                                    const char* name, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::createInstance)) return result;
    if (flags != 0 || name == nullptr) return RtMidiResult::invalidParameter;
    // Reads at most 33 characters, enough to tell a name that is too long from one of exactly 32.
    const std::string text(name, strnlen(name, rtmidiNameLength + 1));
    if (text.empty() || text.size() > rtmidiNameLength) return RtMidiResult::invalidName;
    if (classHandle != rtmidiApplicationClass) return RtMidiResult::invalidClass;
    std::lock_guard lock(m_mutex);
    if (m_closing) return RtMidiResult::subsystemFailure;
    if (nameTaken(text)) return RtMidiResult::duplicateName;
    // Devices count towards this limit too.
    if (m_instances.size() >= rtmidiMaxInstances) return RtMidiResult::resourceNotAvailable;
    auto created = std::make_shared<RtMidiInstance>();
    created->handle = m_nextHandle++;
    created->classHandle = classHandle;
    created->name = text;
    created->capabilities = RtMidiFlags::both;
    created->enabled = RtMidiFlags::both;  // a program's instance works from its creation
    instance = created->handle;
    // instanceList follows m_order, so a new instance comes last. The handle stands in both
    // containers, and deleteInstance has to remove it from both.
    m_order.push_back(created->handle);
    m_instances.emplace(created->handle, std::move(created));
    return RtMidiResult::ok;
}

int RtMidiSubsystem::deleteInstance(RtMidiHandle handle, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::deleteInstance)) return result;
    if (flags != 0) return RtMidiResult::invalidParameter;
    std::lock_guard lock(m_mutex);
    const auto found = m_instances.find(handle);
    if (found == m_instances.end()) return RtMidiResult::invalidInstance;
    if (found->second->hardware) return RtMidiResult::invalidParameter;
    // Keeps the instance alive for the lines below after the map lets go of it. A waiting retrieve
    // holds its own reference.
    InstancePtr instance = found->second;
    m_instances.erase(found);
    std::erase(m_order, handle);
    // No link may keep naming the deleted handle. Sends still scheduled from it are dropped in
    // deliverDue, which no longer finds the source.
    for (auto& [other, item] : m_instances) std::erase(item->targets, handle);
    instance->deleted = true;
    instance->inputChanged.notify_all();
    return RtMidiResult::ok;
}

int RtMidiSubsystem::setEnabled(RtMidiInstance& instance, std::uint32_t flags, bool enable) {
    // Accepts 1, 2 or 3: at least one flag and no unknown bit.
    if (flags == 0 || (flags & ~RtMidiFlags::both) != 0) return RtMidiResult::invalidParameter;
    // Capabilities are tested only when enabling; turning off a direction the instance lacks
    // passes these checks.
    if (enable && (flags & RtMidiFlags::receive) && !(instance.capabilities & RtMidiFlags::receive))
        return RtMidiResult::canOnlySend;
    if (enable && (flags & RtMidiFlags::send) && !(instance.capabilities & RtMidiFlags::send))
        return RtMidiResult::canOnlyReceive;
    // The device is switched first, so a refusal by the backend leaves the flags as they were.
    // After success, disabling flag 2 on an instance with 3 leaves 1.
    if (instance.hardware) {
        const int result = enable ? m_backend->enablePort(instance.port, flags)
                                  : m_backend->disablePort(instance.port, flags);
        if (result != RtMidiResult::ok) return result;
    }
    instance.enabled = enable ? (instance.enabled | flags) : (instance.enabled & ~flags);
    return RtMidiResult::ok;
}

int RtMidiSubsystem::enableInstance(RtMidiHandle handle, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::enable)) return result;
    std::lock_guard lock(m_mutex);
    RtMidiInstance* instance = find(handle);
    return instance ? setEnabled(*instance, flags, true) : RtMidiResult::invalidInstance;
}

int RtMidiSubsystem::disableInstance(RtMidiHandle handle, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::disable)) return result;
    std::lock_guard lock(m_mutex);
    RtMidiInstance* instance = find(handle);
    return instance ? setEnabled(*instance, flags, false) : RtMidiResult::invalidInstance;
}

int RtMidiSubsystem::addLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags,
                             std::uint32_t reserved) {
    if (const int result = prologue(RtMidiOperation::addLink)) return result;
    if (flags != 0 || reserved != 0) return RtMidiResult::invalidParameter;
    std::lock_guard lock(m_mutex);
    RtMidiInstance* from = find(source);
    if (from == nullptr || find(target) == nullptr) return RtMidiResult::invalidInstance;
    // Tested before the limit, so repeating a link on a full instance reports linkExists. Source
    // and target may be the same; on a device that is the loopback.
    if (from->linksTo(target)) return RtMidiResult::linkExists;
    if (from->targets.size() >= rtmidiMaxLinksPerInstance)
        return RtMidiResult::resourceNotAvailable;
    from->targets.push_back(target);
    return RtMidiResult::ok;
}

int RtMidiSubsystem::removeLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags,
                                std::uint32_t reserved) {
    if (const int result = prologue(RtMidiOperation::removeLink)) return result;
    if (flags != 0 || reserved != 0) return RtMidiResult::invalidParameter;
    std::lock_guard lock(m_mutex);
    RtMidiInstance* from = find(source);
    if (from == nullptr || find(target) == nullptr) return RtMidiResult::invalidInstance;
    if (std::erase(from->targets, target) == 0) return RtMidiResult::linkNotFound;
    return RtMidiResult::ok;
}

// The clock's address is handed out even when no backend works, so that a program
// reading the time never follows a null pointer.
int RtMidiSubsystem::setup(RtMidiSetupBlock* block, std::uint32_t flags) {
    // A bad block gives invalidParameter, unless the subsystem is unavailable, which is reported
    // instead.
    if (block == nullptr || block->size != sizeof(RtMidiSetupBlock) || block->clock == nullptr ||
        flags != 0)
        return m_availability != RtMidiResult::ok ? m_availability : RtMidiResult::invalidParameter;
    *block->clock = &rtmidiClock();
    if (block->unused != nullptr) *block->unused = 0;
    return prologue(RtMidiOperation::setup);
}

int RtMidiSubsystem::version(unsigned& version) {
    if (const int result = prologue(RtMidiOperation::version)) return result;
    // The word is 16384 + 2048 = 18432. On failure the caller's variable is left alone.
    version = rtmidiVersionWord;
    return RtMidiResult::ok;
}

int RtMidiSubsystem::timer(std::uint32_t request, std::uint32_t flags) {
    if (const int result = prologue(RtMidiOperation::timer)) return result;
    if (flags != 0) return RtMidiResult::invalidParameter;
    if (request == RtMidiTimerRequest::start)
        rtmidiClock().start();
    else if (request == RtMidiTimerRequest::stop)
        rtmidiClock().stop();
    else
        return RtMidiResult::invalidParameter;
    // The scheduler thread sleeps until an instant worked out from the old clock state, or without
    // a time limit when the clock stood still, so it must look again.
    m_scheduler.clockChanged();
    return RtMidiResult::ok;
}

int RtMidiSubsystem::timedWait(std::uint32_t milliseconds, std::uint32_t flags,
                               std::stop_token stop) {
    if (const int result = prologue(RtMidiOperation::timedWait)) return result;
    if (flags != 0) return RtMidiResult::invalidParameter;
    // Measured on the steady clock, so stopping the timer does not lengthen the wait. The end is
    // fixed before the lock is taken, so time spent getting it counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock lock(m_waitMutex);
    m_waitWake.wait_until(lock, stop, until, [this] { return m_waitsClosing.load(); });
    // Shutdown is reported ahead of a stop request, and a stop request ahead of a wait that ran
    // its full time.
    if (m_waitsClosing) return RtMidiResult::subsystemFailure;
    return stop.stop_requested() ? RtMidiResult::interrupted : RtMidiResult::ok;
}
