#pragma once
// Result codes of the audio device library. 0 is success; the others have texts that
// audioResultText hands out.

enum AudioResult : int {
    audioSuccess = 0,
    audioNotStarted = 5001,
    audioInvalidParameter = 5002,
    audioNoMemory = 5003,
    audioInvalidVoice = 5004,
    audioNoFreeVoice = 5005,
    audioOutputFailed = 5006,
    audioFormatNotSupported = 5007,
    audioFileNotOpened = 5008,
    audioNotWaveFile = 5009,
    audioBadFormatChunk = 5010,
    audioNotPcm = 5011,
    audioBitsNotSupported = 5012,
    audioChannelsNotSupported = 5013,
    audioRateNotSupported = 5014,
    audioNoSampleData = 5015,
    audioFileDamaged = 5016,
    audioFileTooLarge = 5017,
    audioDataNotAllocated = 5018,
    audioCommandQueueFull = 5019,
    audioWrongOutput = 5020,
    audioTooManyVoices = 5021,
    audioUnknownOutput = 5022,
    audioOutputLost = 5023,
    audioOutputSwitchedOff = 5024,
};

// The fixed text of a code; a code of no meaning gives nullptr.
const char* audioResultBaseText(int code);

// The detail of the last failure (a file name, an ALSA message); audioResultText appends
// it to the text of that code. Any thread.
void audioSetFailureDetail(int code, const char* detail);
void audioClearFailureDetail();
