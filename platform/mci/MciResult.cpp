/*
 * Builds the text for a result code from two parts: a fixed sentence from a constant table and an
 * optional detail remembered at run time. The details are shared by the whole process, one for
 * each code, and guarded by a mutex. The buffer form of the call goes through the string form, so
 * both give the same text apart from truncation.
 */
#include "platform/mci/MciResult.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct ResultText {
    unsigned long code;
    const char* text;
};

// Searched from the top by code, so the order of rows does not matter. A code without a row here
// gets the "Unknown amp-mixer error" text.
constexpr ResultText kResultTexts[] = {
    {mciSuccess, "The operation completed successfully."},
    {mciInvalidDeviceId, "The device id is not that of an open amp-mixer device."},
    {mciNoFreeDevice, "No more amp-mixer devices can be opened."},
    {mciUnknownDeviceType, "The device type asked for is not the amp-mixer."},
    {mciNotInitialised, "The mixer has not been set up."},
    {mciAlreadyInitialised, "The mixer is already set up; de-initialise it first."},
    {mciInvalidBitsPerSample, "Bits per sample must be 8 or 16."},
    {mciInvalidSampleRate, "The sample rate must be 11025, 22050 or 44100 samples per second."},
    {mciInvalidChannels, "The channels must be 1 (mono) or 2 (stereo)."},
    {mciInvalidFormatTag, "Only PCM data (format tag 1) can be recorded."},
    {mciInvalidMode, "The device only records waveform audio."},
    {mciInvalidBufferSize,
     "The buffer size must be a whole number of sample frames, at most 1 MB."},
    {mciInvalidBufferCount, "The number of buffers must be between 1 and 64."},
    {mciBuffersAllocated, "Buffers are already allocated for this device."},
    {mciNoBuffers, "No buffers are allocated for this device."},
    {mciBufferNotOwned, "The buffer was not allocated by this device."},
    {mciBufferInUse, "The buffer has already been handed to the device."},
    {mciDeviceBusy, "The device is recording; stop it first."},
    {mciDeviceInUse, "Another device has acquired the audio input."},
    {mciWrongThread, "This call cannot be made from the device's event routine."},
    {mciInvalidConnector, "The connector is not one of the device's."},
    {mciInvalidSetting, "The setting or its value is not valid."},
    {mciNotSupported, "The recording device cannot play audio."},
    {mciSourceUnavailable, "The capture source is not available."},
    {mciSourceOpenFailed, "The capture device could not be opened."},
    {mciCaptureOverrun, "The capture device overran: some audio input was lost."},
    {mciCaptureFailed, "The capture device failed; recording has stopped."},
    {mciTimeout, "No event arrived in the time given."},
    {mciEventRoutineSet, "Events go to the event routine given at the mix set-up."},
    {mciInvalidParameter, "A parameter is missing or out of range."},
    {mciOutOfMemory, "There is not enough memory for the buffers."},
    {mciTakeEnded, "The take has ended; the buffer stays with the program until the next take."},
};

std::mutex g_detailMutex;
// A new detail replaces the earlier one for the same code, whichever device or thread set it, and
// stays until it is replaced or cleared.
std::map<unsigned long, std::string> g_details;  // guarded by g_detailMutex

const char* fixedText(unsigned long code) {
    for (const ResultText& entry : kResultTexts) {
        if (entry.code == code) return entry.text;
    }
    return nullptr;
}

}  // namespace

std::string mciErrorText(unsigned long code) {
    const char* text = fixedText(code);
    // An unlisted code such as 7000 gives "Unknown amp-mixer error 7000."; a detail stored for it
    // is still added below.
    std::string result = text ? text : "Unknown amp-mixer error " + std::to_string(code) + ".";
    std::lock_guard lock(g_detailMutex);
    auto found = g_details.find(code);
    // An empty detail counts as none, which avoids a trailing "()".
    if (found != g_details.end() && !found->second.empty()) result += " (" + found->second + ")";
    return result;
}

unsigned long mciGetErrorText(unsigned long code, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return mciInvalidParameter;
    std::string text = mciErrorText(code);
    // One byte is kept for the terminating zero. With size 8 the success text becomes "The ope"
    // and a zero; with size 1 only the zero is written. A shortened text still returns mciSuccess.
    // The test for size 0 above keeps size - 1 from wrapping round to a huge length.
    std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return mciSuccess;
}

void mciSetErrorDetail(unsigned long code, const std::string& detail) {
    std::lock_guard lock(g_detailMutex);
    g_details[code] = detail;
}

void mciClearErrorDetail(unsigned long code) {
    std::lock_guard lock(g_detailMutex);
    g_details.erase(code);
}
