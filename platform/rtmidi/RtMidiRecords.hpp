#pragma once
// The records and constants of the subsystem's calls: class and instance list records,
// the set-up block, enable flags, capability bits, timer requests and the version.

#include "platform/rtmidi/RtMidiMessage.hpp"

#include <cstddef>
#include <cstdint>

class RtMidiClock;

// Enable and disable flags; capability bits use the same values.
struct RtMidiFlags {
    static constexpr std::uint32_t receive = 1;  // the instance takes messages in
    static constexpr std::uint32_t send = 2;     // messages leave the instance
    static constexpr std::uint32_t both = receive | send;
};

struct RtMidiTimerRequest {
    static constexpr std::uint32_t start = 1;
    static constexpr std::uint32_t stop = 2;
};

constexpr std::size_t rtmidiNameLength = 32;

// Class names. Programs look for the class whose name begins with "Application".
constexpr const char* rtmidiApplicationClassName = "Application Class";
constexpr const char* rtmidiHardwareClassName = "Hardware Class";
constexpr RtMidiHandle rtmidiHardwareClass = 1;
constexpr RtMidiHandle rtmidiApplicationClass = 2;

// 48 bytes: the caller sets size to 48; the subsystem fills handle and name.
struct RtMidiClassRecord {
    std::uint32_t size = sizeof(RtMidiClassRecord);
    RtMidiHandle handle = 0;
    char name[40] = {};  // zero-padded
};
static_assert(sizeof(RtMidiClassRecord) == 48 && offsetof(RtMidiClassRecord, name) == 8);

// 52 bytes: the caller sets size to 52; the subsystem fills the rest.
struct RtMidiInstanceRecord {
    std::uint32_t size = sizeof(RtMidiInstanceRecord);
    RtMidiHandle handle = 0;
    RtMidiHandle classHandle = 0;
    char name[rtmidiNameLength] = {};  // zero-padded, not terminated when 32 characters long
    std::uint32_t enabled = 0;         // RtMidiFlags now enabled
    std::uint32_t capabilities = 0;    // bit 0: can be enabled with flag 1, bit 1: with flag 2
};
static_assert(sizeof(RtMidiInstanceRecord) == 52);
static_assert(offsetof(RtMidiInstanceRecord, name) == 12 &&
              offsetof(RtMidiInstanceRecord, capabilities) == 48);

// The set-up block: size word, a word that receives a value nobody uses, and where the
// address of the running millisecond clock goes. The clock lives as long as the process.
struct RtMidiSetupBlock {
    std::uint32_t size = sizeof(RtMidiSetupBlock);
    std::uint32_t* unused = nullptr;
    const RtMidiClock** clock = nullptr;
    std::uint32_t reserved[4] = {};
};

// 16-bit packed version: fields at bits 15-14, 13-10, 9-6, 5-4 and 3-0 (here 1.2.0.0.0).
constexpr unsigned rtmidiVersionWord = (1u << 14) | (2u << 10);

// Limits that keep a misbehaving caller from eating the memory.
constexpr std::size_t rtmidiMaxInstances = 256;
constexpr std::size_t rtmidiMaxLinksPerInstance = 64;
constexpr std::size_t rtmidiMaxQueuedInput = 8192;    // per application instance
constexpr std::size_t rtmidiMaxPendingSends = 65536;  // scheduled for a later time
constexpr std::size_t rtmidiMaxSysExBytes = 1u << 20;
