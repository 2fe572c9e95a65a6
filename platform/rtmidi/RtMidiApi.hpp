#pragma once
// The calls of the real-time MIDI subsystem, on the one subsystem of the process. It
// comes up on the first call with the backend that KESTRUNE_MIDI names. Each call
// returns RtMidiResult::ok or a code 7001-7018 (RtMidiResult.hpp). Any thread.

#include "platform/rtmidi/RtMidiBackend.hpp"
#include "platform/rtmidi/RtMidiMessage.hpp"
#include "platform/rtmidi/RtMidiRecords.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

class RtMidiVirtualBackend;

// Classes and instances.
int rtmidiClassCount(int& count);
int rtmidiClassList(int count, RtMidiClassRecord* records);
int rtmidiInstanceCount(int& count);
int rtmidiInstanceList(int count, RtMidiInstanceRecord* records);
int rtmidiCreateInstance(RtMidiHandle classHandle, RtMidiHandle& instance, const char* name,
                         std::uint32_t flags = 0);
int rtmidiDeleteInstance(RtMidiHandle instance, std::uint32_t flags = 0);
int rtmidiEnableInstance(RtMidiHandle instance, std::uint32_t flags);
int rtmidiDisableInstance(RtMidiHandle instance, std::uint32_t flags);

// Links.
int rtmidiAddLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags = 0,
                  std::uint32_t reserved = 0);
int rtmidiRemoveLink(RtMidiHandle source, RtMidiHandle target, std::uint32_t flags = 0,
                     std::uint32_t reserved = 0);

// Set-up, version, timer, waiting.
int rtmidiSetup(RtMidiSetupBlock* block, std::uint32_t flags = 0);
int rtmidiVersion(unsigned& version);
int rtmidiTimer(std::uint32_t request, std::uint32_t flags = 0);
int rtmidiTimedWait(std::uint32_t milliseconds, std::uint32_t flags = 0);
// Returns RtMidiResult::interrupted early when `stop` is requested.
int rtmidiTimedWait(std::uint32_t milliseconds, std::uint32_t flags, std::stop_token stop);

// Messages. A block is `count` 16-byte records laid out as RtMidiMessage.
int rtmidiSendBlock(const void* messages, std::uint32_t count, std::uint32_t flags = 0);
int rtmidiSend(const RtMidiMessage* messages, std::uint32_t count, std::uint32_t flags = 0);
int rtmidiSendSysEx(const void* buffer, std::uint32_t length, std::uint32_t flags = 0);
// Short messages, each to leave at its own clock time in nanoseconds (RtMidiClock::valueNs;
// the records' time fields are not read, a time not in the future means at once). Those
// of a group other than 0 can be withdrawn until they leave.
int rtmidiSendAt(const void* messages, const std::int64_t* dueNs, std::uint32_t count,
                 std::uint32_t group);
// Withdraws what `group` sent ahead for fromNs or later: cutNs receives the clock time
// (ns, at least fromNs and now) from which nothing of the group leaves; everything of it
// due before cutNs leaves or has left.
int rtmidiWithdraw(std::uint32_t group, std::int64_t fromNs, std::int64_t& cutNs);
// How long before its time the backend takes a timed message (ms), so that it places it
// exactly; 0 when it takes it at its time.
std::uint32_t rtmidiOutputLeadMs();
// A group number for rtmidiSendAt no other caller of this process has.
std::uint32_t rtmidiNewGroup();
// `bytes` is the capacity on entry, the bytes delivered (a multiple of 16) on return.
int rtmidiRetrieve(RtMidiHandle instance, void* buffer, std::uint32_t& bytes,
                   std::uint32_t flags = 0);
int rtmidiRetrieve(RtMidiHandle instance, void* buffer, std::uint32_t& bytes, std::uint32_t flags,
                   std::stop_token stop);
// The blocked (or else the next) retrieve on `instance` returns RtMidiResult::interrupted.
int rtmidiStopRetrieve(RtMidiHandle instance);

// Life of the process-wide subsystem: for tests and the end of the program.
// Ends the running subsystem and brings one up on `backend`; returns its availability.
int rtmidiInstallBackend(std::unique_ptr<RtMidiBackend> backend);
// Ends it: blocked calls return, threads are joined. The next call brings a new one up.
void rtmidiShutdown();
// What backend runs, or why none does.
std::string rtmidiBackendDescription();
// The running virtual backend, or null. Valid until rtmidiShutdown or rtmidiInstallBackend.
RtMidiVirtualBackend* rtmidiVirtualBackend();
