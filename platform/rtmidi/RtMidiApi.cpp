/*
 * Forwards the free functions to one process-wide subsystem object kept in a mutex-guarded shared
 * pointer. A forwarding call gets the object from subsystem(), which builds it when the slot is
 * empty, and then works on its own copy of the pointer with the mutex already released, so a
 * waiting call does not hold up the others. Shutting down takes the object out of the slot first
 * and ends it afterwards; installing a backend does the same and then fills the slot itself. Apart
 * from the slot and the group counter, no state is kept here.
 */
#include "platform/rtmidi/RtMidiApi.hpp"

#include "platform/rtmidi/RtMidiBackendChoice.hpp"
#include "platform/rtmidi/RtMidiSubsystem.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

#include <atomic>
#include <mutex>

namespace {

// A local static is built on first use, so a call made while other globals are still being
// constructed finds a working mutex.
std::mutex& systemMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by systemMutex(). Callers hold their own copy, so the subsystem lives on
// until the last call that entered it has returned.
std::shared_ptr<RtMidiSubsystem>& systemSlot() {
    static std::shared_ptr<RtMidiSubsystem> system;
    return system;
}

std::shared_ptr<RtMidiSubsystem> subsystem() {
    std::lock_guard lock(systemMutex());
    std::shared_ptr<RtMidiSubsystem>& slot = systemSlot();
    // Testing and filling the slot under one lock keeps two first callers from each building a
    // subsystem. KESTRUNE_MIDI is read again whenever one is built here, so after a shutdown the
    // next call follows the setting of that moment.
    if (!slot) slot = std::make_shared<RtMidiSubsystem>(rtmidiChooseBackendFromEnvironment());
    return slot;
}

std::shared_ptr<RtMidiSubsystem> takeSubsystem() {
    std::lock_guard lock(systemMutex());
    // Moving out of a shared_ptr leaves it empty, and that makes the next subsystem() call build a
    // new one.
    return std::move(systemSlot());
}

}  // namespace

int rtmidiClassCount(int& count) {
    return subsystem()->classCount(count);
}
int rtmidiClassList(int count, RtMidiClassRecord* records) {
    return subsystem()->classList(count, records);
}
int rtmidiInstanceCount(int& count) {
    return subsystem()->instanceCount(count);
}
int rtmidiInstanceList(int count, RtMidiInstanceRecord* records) {
    return subsystem()->instanceList(count, records);
}
int rtmidiCreateInstance(RtMidiHandle classHandle, RtMidiHandle& instance, const char* name,
                         std::uint32_t flags) {
    return subsystem()->createInstance(classHandle, instance, name, flags);
}
int rtmidiDeleteInstance(RtMidiHandle instance, std::uint32_t flags) {
    return subsystem()->deleteInstance(instance, flags);
}
int rtmidiEnableInstance(RtMidiHandle instance, std::uint32_t flags) {
    return subsystem()->enableInstance(instance, flags);
}
int rtmidiDisableInstance(RtMidiHandle instance, std::uint32_t flags) {
    return subsystem()->disableInstance(instance, flags);
}
int rtmidiAddLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags,
                  std::uint32_t reserved) {
    return subsystem()->addLink(source, target, flags, reserved);
}
int rtmidiRemoveLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags,
                     std::uint32_t reserved) {
    return subsystem()->removeLink(source, target, flags, reserved);
}
int rtmidiSetup(RtMidiSetupBlock* block, std::uint32_t flags) {
    return subsystem()->setup(block, flags);
}
int rtmidiVersion(unsigned& version) {
    return subsystem()->version(version);
}
int rtmidiTimer(std::uint32_t request, std::uint32_t flags) {
    return subsystem()->timer(request, flags);
}
int rtmidiTimedWait(std::uint32_t milliseconds, std::uint32_t flags) {
    // A default stop_token has no stop state, so this form cannot be interrupted through a token.
    return subsystem()->timedWait(milliseconds, flags, std::stop_token());
}
int rtmidiTimedWait(std::uint32_t milliseconds, std::uint32_t flags, std::stop_token stop) {
    return subsystem()->timedWait(milliseconds, flags, std::move(stop));
}
int rtmidiSendBlock(const void* messages, std::uint32_t count, std::uint32_t flags) {
    return subsystem()->send(messages, count, flags);
}
int rtmidiSend(const RtMidiMessage* messages, std::uint32_t count, std::uint32_t flags) {
    return subsystem()->send(messages, count, flags);
}
int rtmidiSendSysEx(const void* buffer, std::uint32_t length, std::uint32_t flags) {
    return subsystem()->sendSysEx(buffer, length, flags);
}
int rtmidiSendAt(const void* messages, const std::int64_t* dueNs, std::uint32_t count,
                 std::uint32_t group) {
    return subsystem()->sendAt(messages, dueNs, count, group);
}
int rtmidiWithdraw(std::uint32_t group, std::int64_t fromNs, std::int64_t& cutNs) {
    return subsystem()->withdraw(group, fromNs, cutNs);
}
std::uint32_t rtmidiOutputLeadMs() {
    return subsystem()->outputLeadMs();
}
std::uint32_t rtmidiNewGroup() {
    static std::atomic<std::uint32_t> next{0};
    // Group 0 means no group and must not be handed out: when the counter wraps from 4294967295 to
    // 0, the loop increments once more and returns 1.
    std::uint32_t group = 0;
    while (group == 0) group = ++next;
    return group;
}
int rtmidiRetrieve(RtMidiHandle instance, void* buffer, std::uint32_t& bytes, std::uint32_t flags) {
    return subsystem()->retrieve(instance, buffer, bytes, flags, std::stop_token());
}
int rtmidiRetrieve(RtMidiHandle instance, void* buffer, std::uint32_t& bytes, std::uint32_t flags,
                   std::stop_token stop) {
    return subsystem()->retrieve(instance, buffer, bytes, flags, std::move(stop));
}
int rtmidiStopRetrieve(RtMidiHandle instance) {
    return subsystem()->stopRetrieve(instance);
}

int rtmidiInstallBackend(std::unique_ptr<RtMidiBackend> backend) {
    rtmidiShutdown();
    RtMidiBackendChoice choice;
    // The name has to be read before the move below leaves `backend` null.
    choice.description = backend ? backend->name() : "none";
    choice.backend = std::move(backend);
    auto system = std::make_shared<RtMidiSubsystem>(std::move(choice));
    // Asked while the local pointer still owns the subsystem; the move into the slot empties it.
    const int result = system->availability();
    std::lock_guard lock(systemMutex());
    systemSlot() = std::move(system);
    return result;
}

void rtmidiShutdown() {
    // The mutex is held only inside takeSubsystem(), so other threads can reach subsystem() while
    // the shutdown runs. An empty slot makes this a no-op: nothing is built just to be ended.
    if (std::shared_ptr<RtMidiSubsystem> system = takeSubsystem()) system->shutdown();
}

std::string rtmidiBackendDescription() {
    return subsystem()->description();
}

RtMidiVirtualBackend* rtmidiVirtualBackend() {
    // The cast gives null when another kind of backend runs or there is none. The slot, not the
    // caller, keeps the object behind the raw pointer alive.
    return dynamic_cast<RtMidiVirtualBackend*>(subsystem()->backend());
}
