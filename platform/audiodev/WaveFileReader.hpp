#pragma once
// Reads a RIFF WAVE file of PCM samples: 8 or 16 bits, mono or stereo, 1 to 65535 Hz.
// Chunks before the data chunk are walked (odd sizes are followed by a pad byte); anything
// else is refused with the reason in the library's failure text.

#include <cstdint>
#include <vector>

struct WaveFileStruct {
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t rate = 0;
    // The data chunk as stored (8-bit unsigned, 16-bit little-endian signed, frames
    // interleaved), cut to whole frames.
    std::vector<unsigned char> data;
    // The data chunk ended before its stated size; data holds what was there.
    bool truncated = false;

    std::uint32_t frameBytes() const { return channels * (bitsPerSample / 8u); }
};

constexpr std::uint32_t waveDataLimit = 0x40000000;  // 1 GiB, some 100 minutes of 16-bit stereo

// An AudioResult: audioSuccess, audioFileNotOpened, audioNotWaveFile, audioBadFormatChunk,
// audioNotPcm, audioBitsNotSupported, audioChannelsNotSupported, audioRateNotSupported,
// audioNoSampleData, audioFileDamaged, audioFileTooLarge or audioNoMemory. The wave is only
// changed on success.
int readWaveFile(const char* path, WaveFileStruct& wave);

// Takes a wave's data chunk in blocks of whole frames as it is read, so that a caller can
// put the samples where it keeps them without holding the chunk twice.
class WaveDataSink {
  public:
    virtual ~WaveDataSink() = default;
    // The format (data left empty) and the bytes of whole frames to come; false when they
    // cannot be kept (the read then ends with audioNoMemory).
    virtual bool begin(const WaveFileStruct& format, std::uint64_t length) = 0;
    virtual void take(const unsigned char* frames, std::size_t count) = 0;
};

// The same checks and results as above; the sink sees the data only after every check of
// the format passed, and a failed read leaves whatever it took unfinished.
int readWaveFile(const char* path, WaveFileStruct& format, WaveDataSink& sink);
