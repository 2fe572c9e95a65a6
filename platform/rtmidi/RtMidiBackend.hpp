#pragma once
// What a backend (virtual, JACK, ALSA) gives the subsystem: a list of device ports, their
// enabling, output of complete messages, and device input handed to a sink. The router
// above it owns instances, links, queues and scheduling.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The calls of the subsystem, so that a test backend can arrange a result for one.
enum class RtMidiOperation {
    classCount,
    classList,
    instanceCount,
    instanceList,
    createInstance,
    deleteInstance,
    enable,
    disable,
    addLink,
    removeLink,
    setup,
    version,
    timer,
    timedWait,
    retrieve,
    send,
    sendSysEx,
    withdraw,
};
constexpr std::size_t rtmidiOperationCount =
    static_cast<std::size_t>(RtMidiOperation::withdraw) + 1;

struct RtMidiPort {
    std::string name;                // the hardware instance's name, "MPU " + the port's name
    std::uint32_t capabilities = 3;  // RtMidiFlags the port can be enabled with
};

class RtMidiInputSink {
  public:
    // Called from a backend's own thread (or a test's) with one complete message that
    // arrived at `port`. It takes the router's lock: the caller holds none of its own
    // locks that output() takes, and it returns without blocking on the device.
    virtual void deviceInput(std::size_t port, const std::uint8_t* bytes, std::size_t length) = 0;

  protected:
    ~RtMidiInputSink() = default;
};

class RtMidiBackend {
  public:
    virtual ~RtMidiBackend() = default;

    virtual const char* name() const = 0;
    // Opens the devices. From now until close() returns input may reach `sink`.
    virtual int open(RtMidiInputSink& sink) = 0;
    // Ends the backend's threads; no sink call runs after it returns.
    virtual void close() = 0;
    // Read once, after open().
    virtual std::vector<RtMidiPort> ports() const = 0;
    // Called with the router's lock held: they must not call into the subsystem.
    virtual int enablePort(std::size_t port, std::uint32_t flags) = 0;
    virtual int disablePort(std::size_t port, std::uint32_t flags) = 0;
    // A complete, checked message for the device at `port`, to sound at clock time
    // `dueNs` (nanoseconds of the subsystem clock): now, or for a short message up to
    // outputLeadMs() later. A message of a group other than 0 may be withdrawn until it
    // sounds. Called with the router's lock held, from a sender's thread or the scheduler
    // thread: it must not block and must not call into the subsystem.
    virtual void output(std::size_t port, const std::uint8_t* bytes, std::size_t length,
                        std::int64_t dueNs, std::uint32_t group) = 0;
    // How long before its time a timed short message may be handed to output(), so that a
    // backend with its own timing (JACK's frames) places it exactly. 0: at its time. Any thread.
    virtual std::uint32_t outputLeadMs() const { return 0; }
    // Drops the messages of `group` handed ahead that are due at or after cutNs and have
    // not sounded. Returns the time from which that holds: cutNs, or later where the
    // device has taken messages beyond it that it can no longer take back; every message
    // of the group due before the returned time sounds. Router's lock held, as output().
    virtual std::int64_t withdraw(std::uint32_t group, std::int64_t cutNs) { return cutNs; }
    // Why open() or the devices failed, for the description; empty when nothing did.
    virtual std::string errorText() const { return {}; }
    // A result the backend has for the next call of `operation` (one a test arranged, or
    // the news that the devices went away), or 0. Any thread.
    virtual int arrangedResult(RtMidiOperation operation) { return 0; }
};
