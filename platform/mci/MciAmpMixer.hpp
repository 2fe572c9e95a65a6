#pragma once
// The amp-mixer recording device's operations. Each returns mciSuccess (0) or a code of
// MciResult.hpp, whose text mciGetErrorText gives.
//
// A take: mciOpen, mciMixInit, mciAllocateBuffers, mciConnector and the settings, mciAcquire,
// mciMixRead of the empty buffers (the first read starts the take), the filled buffers come
// back in order through the event routine or mciMixGetEvent and are handed in again with
// mciMixRead, mciStop (waits; the partial last buffer and mciEventStopped come before it
// returns), and finally mciFreeBuffers and mciClose. After mciStop every buffer is the
// program's again and reads answer mciTakeEnded; the next take begins with mciAcquire or a
// new set-up, then a read.
//
// Any program thread may call these; the event routine may call only mciMixRead,
// mciMixGetEvent and the settings.

#include <cstdint>
#include <memory>

#include "platform/mci/IMciCaptureSource.hpp"
#include "platform/mci/MciTypes.hpp"

// Opening and closing. mciOpen records from the source MciCaptureSources.hpp chooses.
unsigned long mciOpen(MciOpenStruct& open);
unsigned long mciOpenWithSource(MciOpenStruct& open, std::unique_ptr<IMciCaptureSource> source);
// Stops a running take first; its buffers' memory goes with the device.
unsigned long mciClose(std::uint16_t deviceId);

// The mix set-up: format, event routine, buffer proposal (mixHandle, bufferSize, numBuffers
// come back). De-initialise before a new set-up.
unsigned long mciMixInit(std::uint16_t deviceId, MciMixSetupStruct& setup);
unsigned long mciMixDeinit(std::uint16_t deviceId);

// Zeroed buffers of the device's memory, described in request.bufferList.
unsigned long mciAllocateBuffers(std::uint16_t deviceId, MciBufferRequestStruct& request);
unsigned long mciFreeBuffers(std::uint16_t deviceId, MciBufferRequestStruct& request);

// Input and settings: the connector (line in or microphone, index 0), monitoring of the
// input, and the record level per audio channel (mciChannelAll/Left/Right, 0-100 percent).
unsigned long mciConnector(std::uint16_t deviceId, std::uint32_t type, std::uint32_t index,
                           bool enable);
unsigned long mciSetMonitor(std::uint16_t deviceId, bool on);
unsigned long mciSetAudioLevel(std::uint16_t deviceId, std::uint32_t channel, std::uint32_t level);
unsigned long mciGetAudioLevel(std::uint16_t deviceId, std::uint32_t channel, std::uint32_t& level);

// Exclusive use of the input: while one device holds it, no other device records. An
// acquire also arms the device for its next take.
unsigned long mciAcquire(std::uint16_t deviceId);
unsigned long mciRelease(std::uint16_t deviceId);

// The read routine: hands empty buffers to the device, filled in the order given.
unsigned long mciMixRead(std::uint32_t mixHandle, MciMixBufferStruct* buffers, std::uint32_t count);
// The write routine: this device only records (mciNotSupported).
unsigned long mciMixWrite(std::uint32_t mixHandle, MciMixBufferStruct* buffers,
                          std::uint32_t count);

// The next event of a device set up without an event routine; waits up to timeoutMs.
unsigned long mciMixGetEvent(std::uint16_t deviceId, MciMixEventStruct& event,
                             unsigned long timeoutMs);

// Ends the take and waits until the capture thread has handed everything over.
unsigned long mciStop(std::uint16_t deviceId);

// True while a take runs (from the first read until mciStop returns).
bool mciIsRecording(std::uint16_t deviceId);
