/*
 * Walks the chunks of a RIFF file from its first byte and streams the sample bytes to a sink. The
 * open file and its measured size go into a parser object, which collects the format fields when
 * it meets their chunk and checks them only on reaching the data chunk. The sink is then told the
 * format and length once, and receives the samples block by block. The overload without a sink
 * runs the same path into a vector and moves that vector to the caller at the end. The caller's
 * structure is assigned only after the last block was read.
 */
#include "platform/audiodev/WaveFileReader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/audiodev/AudioResults.hpp"
#include "platform/base/ChunkTags.hpp"
#include "platform/base/Endian.hpp"

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;
// The fields that are read end with the two bytes at offset 14, so 16 bytes hold them all.
constexpr std::uint32_t formatChunkMinimum = 16;
// The sub-format word at offset 24 is used only when the chunk has at least these 40 bytes.
constexpr std::uint32_t extensibleChunkMinimum = 40;
// Frames read at a time from the data chunk.
constexpr std::size_t blockFrames = 16384;

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Serves one run over one file. The FILE stays owned by the caller and must outlive the object.
class WaveParse {
  public:
    WaveParse(const char* path, std::FILE* file, std::uint64_t size)
        : m_path(path), m_file(file), m_size(size) {}
    int run(WaveFileStruct& format, WaveDataSink& sink);

  private:
    // Hands the code back so that a check can record its reason and return in one statement.
    int fail(int code, const std::string& why) {
        audioSetFailureDetail(code, (m_path + ": " + why).c_str());
        return code;
    }
    // Seeks from the start on every call, so no caller depends on where an earlier read left the
    // file. A short read counts as failure.
    bool readAt(std::uint64_t offset, void* into, std::size_t count) {
        return std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0 &&
               std::fread(into, 1, count, m_file) == count;
    }
    int readFormat(std::uint64_t offset, std::uint32_t size);
    int checkFormat();
    int readData(std::uint64_t offset, std::uint32_t size, WaveFileStruct& format,
                 WaveDataSink& sink);

    std::string m_path;
    std::FILE* m_file;
    std::uint64_t m_size;
    bool m_haveFormat = false;
    std::uint16_t m_tag = 0;
    std::uint16_t m_channels = 0;
    std::uint32_t m_rate = 0;
    std::uint16_t m_bits = 0;
};

// Ends at the first data chunk, so chunks behind it are not looked at. If several format chunks
// precede it, the last one counts.
int WaveParse::run(WaveFileStruct& format, WaveDataSink& sink) {
    unsigned char header[12];
    if (m_size < sizeof header || !readAt(0, header, sizeof header) ||
        std::memcmp(header, kRiffTag, 4) != 0 || std::memcmp(header + 8, kWaveTag, 4) != 0)
        return fail(audioNotWaveFile, "no RIFF WAVE header");
    std::uint64_t offset = sizeof header;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail ends the walk without an
    // error.
    while (offset + 8 <= m_size) {
        unsigned char chunk[8];
        if (!readAt(offset, chunk, sizeof chunk))
            return fail(audioFileDamaged, "a chunk header cannot be read");
        std::uint32_t size = littleEndian32(chunk + 4);
        offset += 8;
        if (std::memcmp(chunk, kFormatChunkTag, 4) == 0) {
            // Any nonzero result ends the walk, which relies on audioSuccess being zero.
            if (int result = readFormat(offset, size)) return result;
        } else if (std::memcmp(chunk, kDataChunkTag, 4) == 0) {
            return readData(offset, size, format, sink);
        }
        // In 64 bits: a size near 2^32 plus its pad byte must not wrap to a short step.
        if (offset + size > m_size)
            return fail(audioFileDamaged, "a chunk of " + std::to_string(size) +
                                              " bytes runs past the end of the file");
        // A chunk of 5 bytes moves the offset by 6, one of 6 bytes also by 6. If the last chunk
        // lacks its pad byte, the offset lands one past the end and the loop stops.
        offset += static_cast<std::uint64_t>(size) + (size & 1u);
    }
    if (!m_haveFormat) return fail(audioBadFormatChunk, "no format chunk");
    return fail(audioNoSampleData, "no data chunk");
}

// Only stores the fields. Whether their values are supported is decided in checkFormat(), once the
// data chunk is found.
int WaveParse::readFormat(std::uint64_t offset, std::uint32_t size) {
    if (size < formatChunkMinimum)
        return fail(audioBadFormatChunk, "a format chunk of " + std::to_string(size) + " bytes");
    unsigned char bytes[extensibleChunkMinimum] = {};
    // Longer chunks are read only up to 40 bytes; run() steps over the rest by the stated size.
    std::size_t wanted = size < extensibleChunkMinimum ? size : extensibleChunkMinimum;
    if (offset + size > m_size || !readAt(offset, bytes, wanted))
        return fail(audioFileDamaged, "the format chunk runs past the end of the file");
    m_tag = littleEndian16(bytes);
    m_channels = littleEndian16(bytes + 2);
    m_rate = littleEndian32(bytes + 4);
    m_bits = littleEndian16(bytes + 14);
    // The extensible form names its real format in the first word of its sub-format.
    if (m_tag == formatExtensible && size >= extensibleChunkMinimum)
        m_tag = littleEndian16(bytes + 24);
    m_haveFormat = true;
    return audioSuccess;
}

// Runs before the sink is involved, and guarantees readData() a frame size of 1, 2 or 4 bytes, so
// its division by the frame size cannot be by zero.
int WaveParse::checkFormat() {
    if (!m_haveFormat) return fail(audioBadFormatChunk, "no format chunk before the data");
    if (m_tag != formatPcm) return fail(audioNotPcm, "format tag " + std::to_string(m_tag));
    if (m_bits != 8 && m_bits != 16)
        return fail(audioBitsNotSupported, std::to_string(m_bits) + " bits per sample");
    if (m_channels != 1 && m_channels != 2)
        return fail(audioChannelsNotSupported, std::to_string(m_channels) + " channels");
    if (m_rate == 0 || m_rate > 65535)
        return fail(audioRateNotSupported, std::to_string(m_rate) + " Hz");
    return audioSuccess;
}

// Unlike other chunks, a data chunk that runs past the end of the file is accepted, shortened to
// what is there and marked truncated.
int WaveParse::readData(std::uint64_t offset, std::uint32_t size, WaveFileStruct& format,
                        WaveDataSink& sink) {
    if (int result = checkFormat()) return result;
    // Cannot wrap below zero: run() calls this only after the 8 header bytes before offset were
    // found to lie within the file.
    std::uint64_t available = m_size - offset;
    std::uint64_t length = size < available ? size : available;
    // Tested on the bytes present, not on the stated size, so a damaged size field alone does not
    // refuse a short file.
    if (length > waveDataLimit)
        return fail(audioFileTooLarge, std::to_string(length) + " bytes of samples");
    std::uint32_t frame = m_channels * (m_bits / 8u);
    // Drops a partial last frame: 16-bit stereo has 2 * (16 / 8) = 4 bytes a frame, so 10 bytes
    // become 8. A chunk shorter than one frame becomes 0 and is refused below.
    length -= length % frame;
    if (length == 0) return fail(audioNoSampleData, "an empty data chunk");
    WaveFileStruct read;
    read.channels = m_channels;
    read.bitsPerSample = m_bits;
    read.rate = m_rate;
    read.truncated = size > available;
    if (!sink.begin(read, length))
        return fail(audioNoMemory, std::to_string(length) + " bytes of samples");
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
        return fail(audioFileDamaged, "the samples cannot be read");
    // A whole number of frames, 65536 bytes for 16-bit stereo. As length is one too, even the
    // shorter last block ends on a frame boundary.
    std::vector<unsigned char> block(static_cast<std::size_t>(frame) * blockFrames);
    for (std::uint64_t done = 0; done < length;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - done));
        // The length was cut to the file's size beforehand, so a short read here is a real failure
        // and not the expected end.
        if (std::fread(block.data(), 1, count, m_file) != count)
            return fail(audioFileDamaged, "the samples cannot be read");
        sink.take(block.data(), count);
        done += count;
    }
    // Assigned last, so a failure midway leaves the caller's format as it was, even though the
    // sink has already taken blocks.
    format = read;
    return audioSuccess;
}

// Keeps the data in a vector, handed over only when the whole chunk was read.
class VectorSink : public WaveDataSink {
  public:
    // Reserves the full length up front, so the inserts in take() never reallocate, and running
    // out of memory shows here as false rather than as an exception halfway through.
    bool begin(const WaveFileStruct&, std::uint64_t length) override {
        try {
            m_data.reserve(static_cast<std::size_t>(length));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    void take(const unsigned char* frames, std::size_t count) override {
        m_data.insert(m_data.end(), frames, frames + count);
    }
    std::vector<unsigned char>& data() { return m_data; }

  private:
    std::vector<unsigned char> m_data;
};

}  // namespace

int readWaveFile(const char* path, WaveFileStruct& format, WaveDataSink& sink) {
    if (!path) return audioInvalidParameter;
    File file(std::fopen(path, "rb"));
    if (!file) {
        audioSetFailureDetail(audioFileNotOpened,
                              (std::string(path) + ": " + std::strerror(errno)).c_str());
        return audioFileNotOpened;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return audioFileNotOpened;
    long size = std::ftell(file.get());
    if (size < 0) return audioFileNotOpened;
    WaveParse parse(path, file.get(), static_cast<std::uint64_t>(size));
    return parse.run(format, sink);
}

// Reads into locals first, which keeps the caller's wave, old samples included, intact on failure.
// On success the samples are moved, not copied.
int readWaveFile(const char* path, WaveFileStruct& wave) {
    VectorSink sink;
    WaveFileStruct format;
    const int result = readWaveFile(path, format, sink);
    if (result != audioSuccess) return result;
    wave = format;
    wave.data = std::move(sink.data());
    return audioSuccess;
}
