#pragma once
// The real-time MIDI subsystem: instances and classes, enabling, links with fan-out,
// blocking retrieve, sends now or at a clock time, System Exclusive, the clock and
// timer, and the timed wait. One exists per process (RtMidiApi.hpp); tests may build
// their own. Every call may come from any thread.

#include "platform/rtmidi/RtMidiBackend.hpp"
#include "platform/rtmidi/RtMidiBackendChoice.hpp"
#include "platform/rtmidi/RtMidiInstance.hpp"
#include "platform/rtmidi/RtMidiPacket.hpp"
#include "platform/rtmidi/RtMidiRecords.hpp"
#include "platform/rtmidi/RtMidiScheduler.hpp"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

class RtMidiSubsystem : private RtMidiInputSink {
  public:
    // Opens the chosen backend and makes a hardware instance of each of its ports. When
    // there is no backend, or it fails to open, every call returns that result.
    explicit RtMidiSubsystem(RtMidiBackendChoice choice);
    ~RtMidiSubsystem();
    RtMidiSubsystem(const RtMidiSubsystem&) = delete;
    RtMidiSubsystem& operator=(const RtMidiSubsystem&) = delete;

    // Wakes every blocked retrieve and timed wait, ends the scheduler and the backend.
    void shutdown();
    int availability() const { return m_availability; }
    const std::string& description() const { return m_description; }
    RtMidiBackend* backend() const { return m_backend.get(); }
    std::size_t droppedInput() const { return m_droppedInput.load(); }

    // Classes and instances.
    int classCount(int& count);
    int classList(int count, RtMidiClassRecord* records);
    int instanceCount(int& count);
    int instanceList(int count, RtMidiInstanceRecord* records);
    int createInstance(RtMidiHandle classHandle, RtMidiHandle& instance, const char* name,
                       std::uint32_t flags);
    int deleteInstance(RtMidiHandle instance, std::uint32_t flags);
    int enableInstance(RtMidiHandle instance, std::uint32_t flags);
    int disableInstance(RtMidiHandle instance, std::uint32_t flags);

    // Links: what leaves `source` reaches `target`.
    int addLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags,
                std::uint32_t reserved);
    int removeLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags,
                   std::uint32_t reserved);

    // Set-up, version, timer and waiting.
    int setup(RtMidiSetupBlock* block, std::uint32_t flags);
    int version(unsigned& version);
    int timer(std::uint32_t request, std::uint32_t flags);
    int timedWait(std::uint32_t milliseconds, std::uint32_t flags, std::stop_token stop);

    // Messages. `messages` is a block of `count` 16-byte records; `buffer` of a System
    // Exclusive send is a 12-byte header and the bytes F0 ... F7.
    int send(const void* messages, std::uint32_t count, std::uint32_t flags);
    // Short messages, each to leave at its own clock time in nanoseconds (the messages'
    // time fields are not read); a time not in the future means at once. Those of a group
    // other than 0 can be withdrawn until they leave.
    int sendAt(const void* messages, const std::int64_t* dueNs, std::uint32_t count,
               std::uint32_t group);
    // Withdraws what `group` sent ahead for fromNs or later (or now, when that is later):
    // cutNs receives the time from which nothing of the group leaves any more; everything
    // of it due before cutNs leaves (or has left).
    int withdraw(std::uint32_t group, std::int64_t fromNs, std::int64_t& cutNs);
    // How long before its time the backend takes a timed message, so that it places it
    // exactly (0 for none).
    std::uint32_t outputLeadMs() const;
    int sendSysEx(const void* buffer, std::uint32_t length, std::uint32_t flags);
    int retrieve(RtMidiHandle instance, void* buffer, std::uint32_t& bytes, std::uint32_t flags,
                 std::stop_token stop);
    // Makes the current (or else the next) retrieve on `instance` return RtMidiResult::interrupted.
    int stopRetrieve(RtMidiHandle instance);

  private:
    using InstancePtr = std::shared_ptr<RtMidiInstance>;

    int prologue(RtMidiOperation operation) const;
    void addHardwareInstances();
    std::string uniqueHardwareName(const std::string& name) const;
    RtMidiInstance* find(RtMidiHandle handle) const;
    bool nameTaken(const std::string& name) const;
    int setEnabled(RtMidiInstance& instance, std::uint32_t flags, bool enable);

    void deviceInput(std::size_t port, const std::uint8_t* bytes, std::size_t length) override;
    int checkSources(const void* messages, std::uint32_t count, const std::int64_t* dueNs) const;
    void scheduleShort(std::int64_t dueNs, RtMidiPacket&& packet);
    bool withdrawn(const RtMidiPacket& packet) const;
    void deliverDue(RtMidiPacket& packet);
    void routeFrom(RtMidiInstance& from, const RtMidiPacket& packet, bool fromDevice);
    void deliverTo(RtMidiInstance& from, RtMidiInstance& to, const RtMidiPacket& packet,
                   bool fromDevice);
    void output(RtMidiInstance& device, const RtMidiPacket& packet);

    std::unique_ptr<RtMidiBackend> m_backend;
    int m_availability = 0;  // fixed after construction
    std::string m_description;
    RtMidiScheduler m_scheduler;

    // Guarded by m_mutex: every caller's thread, the scheduler thread and backend input.
    mutable std::mutex m_mutex;
    std::unordered_map<RtMidiHandle, InstancePtr> m_instances;
    std::vector<RtMidiHandle> m_order;          // instance list order
    std::vector<RtMidiHandle> m_portInstances;  // hardware instance of each backend port
    RtMidiHandle m_nextHandle = 0x101;
    bool m_closing = false;
    // The last withdrawal of each group, for packets already on their way out then.
    struct GroupCut {
        std::uint32_t generation = 0;
        std::int64_t cutNs = 0;
    };
    std::unordered_map<std::uint32_t, GroupCut> m_cuts;

    // Timed waits sleep on their own lock, never the router's.
    std::mutex m_waitMutex;
    std::condition_variable_any m_waitWake;
    std::atomic<bool> m_waitsClosing{false};  // set by shutdown, read by waiting threads
    std::atomic<bool> m_shutDown{false};
    std::atomic<std::size_t> m_droppedInput{0};  // queue overflows and bad device bytes
};
