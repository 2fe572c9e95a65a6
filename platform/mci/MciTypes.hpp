#pragma once
// Records and constants the amp-mixer operations exchange with the program.

#include <cstddef>
#include <cstdint>
#include <functional>

// Device and format values the recorder fills into its records.
inline constexpr std::uint32_t mciDeviceTypeAmpMixer = 9;
inline constexpr std::uint32_t mciDeviceTypeWaveAudio = 7;
inline constexpr std::uint32_t mciFormatTagPcm = 1;
inline constexpr std::uint32_t mciFormatModeRecord = 14;
inline constexpr std::uint32_t mciConnectorLineIn = 9;
inline constexpr std::uint32_t mciConnectorMicrophone = 10;

// Limits of the device.
inline constexpr std::uint32_t mciMaxBuffers = 64;
inline constexpr std::uint32_t mciMaxBufferSize = 1u << 20;
inline constexpr std::uint32_t mciMaxLevel = 100;
inline constexpr std::uint32_t mciMaxDevices = 8;

// Flags of an event (the routine's third argument).
inline constexpr std::uint32_t mciEventBufferFilled = 0x01;  // buffer holds filledLength bytes
inline constexpr std::uint32_t mciEventStopped = 0x20;       // the take has ended; no buffer
inline constexpr std::uint32_t mciEventError = 0x80;         // status holds the code; no buffer

// Flags the device sets in a buffer record it hands back.
inline constexpr std::uint32_t mciBufferLast = 0x01;  // the final buffer of the take

// Audio channels of the level setting.
inline constexpr std::uint32_t mciChannelAll = 0;
inline constexpr std::uint32_t mciChannelLeft = 1;
inline constexpr std::uint32_t mciChannelRight = 2;

struct MciWaveFormatStruct {
    std::uint32_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed, little-endian)
    std::uint32_t samplesPerSec = 22050;
    std::uint32_t channels = 1;  // interleaved left, right

    std::uint32_t blockAlign() const { return channels * bitsPerSample / 8; }
    std::uint32_t bytesPerSecond() const { return samplesPerSec * blockAlign(); }
};

// One buffer. The device allocates the data; the program owns the record. Between handing
// the record to mciMixRead and getting it back in an event the capture thread writes it:
// the program may not read or change it then.
struct MciMixBufferStruct {
    std::uint8_t* data = nullptr;    // set by the buffer allocation; device-owned memory
    std::uint32_t dataLength = 0;    // capacity in bytes, set by the buffer allocation
    std::uint32_t filledLength = 0;  // bytes captured, whole frames, set when handed back
    std::uint32_t flags = 0;         // mciBufferLast on the take's final buffer
    std::uint64_t startFrame = 0;    // index in the take of the first frame it holds
    std::uint32_t time = 0;          // milliseconds from the take's start to that frame
    std::uintptr_t userValue = 0;    // the program's; the device leaves it alone
};

// The event routine: status (a result code for mciEventError, else 0), the buffer (null for
// mciEventStopped and mciEventError) and the flags. It runs on the device's capture thread,
// one call at a time, in the order the buffers were filled. It may hand buffers back with
// mciMixRead and must return quickly; it may not block on the program's threads, touch a
// window, or stop, close or de-initialise any device (on its own device those calls answer
// mciWrongThread). A routine that writes files should pass the buffer to a thread of its
// own rather than write on the capture thread, which may run at time-critical priority.
using MciMixEventRoutine = std::function<unsigned long(
    unsigned long status, MciMixBufferStruct* buffer, unsigned long flags)>;

// The open record: deviceType must be mciDeviceTypeAmpMixer; the id comes back.
struct MciOpenStruct {
    std::uint32_t deviceType = mciDeviceTypeAmpMixer;
    std::uint16_t deviceId = 0;  // out
};

struct MciMixSetupStruct {
    std::uint32_t bitsPerSample = 0;
    std::uint32_t formatTag = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t channels = 0;
    std::uint32_t formatMode = 0;
    std::uint32_t deviceType = 0;
    std::uint32_t mixHandle = 0;  // out: passed to mciMixRead
    // Empty: the program collects events with mciMixGetEvent instead.
    MciMixEventRoutine eventRoutine;
    // In: 0 for the device's choice, else the size or count wanted. Out: what the device uses.
    std::uint32_t bufferSize = 0;
    std::uint32_t numBuffers = 0;
};

// The buffer request of the allocation: bufferList points at numBuffers records.
struct MciBufferRequestStruct {
    std::uint32_t numBuffers = 0;
    std::uint32_t bufferSize = 0;
    MciMixBufferStruct* bufferList = nullptr;
};

// An event taken with mciMixGetEvent; the same three values the routine receives.
struct MciMixEventStruct {
    unsigned long status = 0;
    MciMixBufferStruct* buffer = nullptr;
    unsigned long flags = 0;
};
