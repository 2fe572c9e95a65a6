/*
 * Turns result codes into readable text. A fixed table gives the base sentence, and one failure
 * detail, shared by all threads, can be added to it. The detail is stored with its code, so
 * audioResultText appends it only when asked about that same code. A newer detail replaces the
 * older one.
 */
#include "platform/audiodev/AudioResults.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/audiodev/AudioDevice.hpp"

namespace {

struct ResultText {
    int code;
    const char* text;
};

// A code without an entry here is reported as unknown, with its number.
constexpr ResultText resultTexts[] = {
    {audioSuccess, "The audio operation succeeded"},
    {audioNotStarted, "The audio device library is not started"},
    {audioInvalidParameter, "A value passed to the audio device library is out of range"},
    {audioNoMemory, "Not enough memory for the sample data"},
    {audioInvalidVoice, "The audio voice is not open"},
    {audioNoFreeVoice, "No audio voice is free"},
    {audioOutputFailed, "The audio output cannot be opened"},
    {audioFormatNotSupported, "The audio output format is not supported"},
    {audioFileNotOpened, "The wave file cannot be opened"},
    {audioNotWaveFile, "The file is not a RIFF WAVE file"},
    {audioBadFormatChunk, "The wave file has no valid format chunk"},
    {audioNotPcm, "The wave file is not in PCM format"},
    {audioBitsNotSupported, "Only wave files of 8 or 16 bits per sample can be played"},
    {audioChannelsNotSupported, "Only mono and stereo wave files can be played"},
    {audioRateNotSupported, "The sample rate of the wave file is not supported"},
    {audioNoSampleData, "The wave file holds no sample data"},
    {audioFileDamaged, "The wave file is damaged"},
    {audioFileTooLarge, "The wave file is too large"},
    {audioDataNotAllocated, "The sample data was not allocated by the audio device library"},
    {audioCommandQueueFull, "The audio mixer is not taking commands"},
    {audioWrongOutput, "The audio output does not allow this operation"},
    {audioTooManyVoices, "More voices were asked for than the library has"},
    {audioUnknownOutput, "The audio output named in KESTRUNE_AUDIO is not known"},
    {audioOutputSwitchedOff, "No audio output: KESTRUNE_AUDIO is \"none\""},
    {audioOutputLost, "The sound server went away; the audio output is silent"},
};

std::mutex detailLock;
int detailCode = 0;      // guarded by detailLock
std::string detailText;  // guarded by detailLock

}  // namespace

// The text returned is a string literal, so it stays valid and must not be freed. Null means the
// code isn't in the table.
const char* audioResultBaseText(int code) {
    for (const ResultText& entry : resultTexts)
        if (entry.code == code) return entry.text;
    return nullptr;
}

void audioSetFailureDetail(int code, const char* detail) {
    std::lock_guard<std::mutex> guard(detailLock);
    detailCode = code;
    // A null detail stores an empty text, and then nothing is appended for the code.
    detailText = detail ? detail : "";
}

void audioClearFailureDetail() {
    std::lock_guard<std::mutex> guard(detailLock);
    detailCode = 0;
    detailText.clear();
}

int audioResultText(int code, char* buffer, int size) {
    if (!buffer || size <= 0) return audioInvalidParameter;
    std::string text;
    if (const char* base = audioResultBaseText(code)) {
        text = base;
    } else {
        // Room enough: the words take 21 characters and a 32-bit number at most 11.
        char unknown[64];
        std::snprintf(unknown, sizeof unknown, "Unknown audio result %d", code);
        text = unknown;
    }
    {
        // Held while the detail is compared and copied, so code and text belong to the same
        // failure.
        std::lock_guard<std::mutex> guard(detailLock);
        // The code must match, or the detail of one failure would be added to the text of another.
        // Success never gets a detail.
        if (code != audioSuccess && code == detailCode && !detailText.empty())
            text += ": " + detailText;
    }
    // One byte is kept for the terminator, and longer text is cut: size 8 leaves "The aud" of the
    // success text, size 1 an empty string. The size check above keeps the subtraction from
    // wrapping. A cut text still returns audioSuccess.
    std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return audioSuccess;
}
