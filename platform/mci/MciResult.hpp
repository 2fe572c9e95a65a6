#pragma once
// Result codes of the amp-mixer recording device. 0 is success; the rest are our own.

#include <cstddef>
#include <string>

enum MciResult : unsigned long {
    mciSuccess = 0,
    mciInvalidDeviceId = 6001,
    mciNoFreeDevice = 6002,
    mciUnknownDeviceType = 6003,
    mciNotInitialised = 6004,
    mciAlreadyInitialised = 6005,
    mciInvalidBitsPerSample = 6006,
    mciInvalidSampleRate = 6007,
    mciInvalidChannels = 6008,
    mciInvalidFormatTag = 6009,
    mciInvalidMode = 6010,
    mciInvalidBufferSize = 6011,
    mciInvalidBufferCount = 6012,
    mciBuffersAllocated = 6013,
    mciNoBuffers = 6014,
    mciBufferNotOwned = 6015,
    mciBufferInUse = 6016,
    mciDeviceBusy = 6017,
    mciDeviceInUse = 6018,
    mciWrongThread = 6019,
    mciInvalidConnector = 6020,
    mciInvalidSetting = 6021,
    mciNotSupported = 6022,
    mciSourceUnavailable = 6023,
    mciSourceOpenFailed = 6024,
    mciCaptureOverrun = 6025,
    mciCaptureFailed = 6026,
    mciTimeout = 6027,
    mciEventRoutineSet = 6028,
    mciInvalidParameter = 6029,
    mciOutOfMemory = 6030,
    mciTakeEnded = 6031,
};

// The error-text operation: writes the text of code into buffer (at most size - 1
// characters and a terminating 0). Returns mciInvalidParameter for a null or empty buffer.
unsigned long mciGetErrorText(unsigned long code, char* buffer, std::size_t size);

// The same text as a string: the code's fixed text, followed by the detail that the
// last failure with this code gave (an ALSA message, a source name) when there is one.
std::string mciErrorText(unsigned long code);

// Remembers detail for the next text of code; any thread may call it.
void mciSetErrorDetail(unsigned long code, const std::string& detail);
void mciClearErrorDetail(unsigned long code);
