/*
 * Turns a raw take file into a playable wave file. The take is opened and measured first, so the
 * header can be computed with its final sizes and written before any sample, and nothing has to be
 * patched afterwards. The samples then pass through one fixed buffer, so memory use does not grow
 * with the take. Every failure leaves by exception before the commit, which comes last.
 */
#include "engine/recorder/WaveFileWriter.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/ChunkTags.hpp"
#include "platform/base/Endian.hpp"
#include "platform/base/IException.hpp"
#include "platform/base/IFileReplacement.hpp"

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

void putTag(std::uint8_t* at, const char* tag) {
    std::memcpy(at, tag, 4);
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

// The error code comes in as an argument because building the message allocates and could change
// errno.
[[noreturn]] void takeFailure(const std::string& takePath, const char* what, int error) {
    throw IAccessError("The audio take " + takePath + " " + what + ": " + std::strerror(error));
}

// The take's size, checked against what a wave header can hold.
std::uint32_t takeSize(std::FILE* take, const std::string& takePath) {
    if (std::fseek(take, 0, SEEK_END) != 0) takeFailure(takePath, "cannot be read", errno);
    long size = std::ftell(take);
    if (size < 0 || std::fseek(take, 0, SEEK_SET) != 0)
        takeFailure(takePath, "cannot be read", errno);
    // Compared in 64 bits before the narrowing below; a negative size has already been turned
    // away, so the cast cannot wrap.
    if (static_cast<std::uint64_t>(size) > WaveFileWriter::maximumDataSize)
        throw IInvalidRequest("The audio take " + takePath +
                              " is too long for a wave file (more than 4 GB).");
    return static_cast<std::uint32_t>(size);
}

}  // namespace

std::array<std::uint8_t, WaveFileWriter::headerSize> WaveFileWriter::header(
    const MciWaveFormatStruct& format, std::uint32_t dataSize) {
    std::array<std::uint8_t, headerSize> bytes{};
    std::uint8_t* at = bytes.data();
    putTag(at, kRiffTag);
    // The RIFF size counts everything after its own 8 bytes. A take of 5 bytes gives 5 + 36 + 1 =
    // 42: the file has 44 + 5 + 1 = 50 bytes, less 8.
    putLittleEndian32(at + 4, dataSize + 36 + dataSize % 2);
    putTag(at + 8, kWaveTag);
    putTag(at + 12, kFormatChunkTag);
    putLittleEndian32(at + 16, 16);
    putLittleEndian16(at + 20, mciFormatTagPcm);
    putLittleEndian16(at + 22, format.channels);
    putLittleEndian32(at + 24, format.samplesPerSec);
    putLittleEndian32(at + 28, format.bytesPerSecond());
    putLittleEndian16(at + 32, format.blockAlign());
    putLittleEndian16(at + 34, format.bitsPerSample);
    putTag(at + 36, kDataChunkTag);
    // Unlike the RIFF size, the data size leaves out the pad byte.
    putLittleEndian32(at + 40, dataSize);
    return bytes;
}

IString WaveFileWriter::waveFileName(const IString& chosen) {
    const std::string& name = chosen.str();
    bool hasExtension =
        name.size() >= 4 && IString::lowerCase(name.substr(name.size() - 4)) == ".wav";
    return hasExtension ? chosen : chosen + ".wav";
}

void WaveFileWriter::save(const std::string& path, const MciWaveFormatStruct& format,
                          const std::string& takePath) {
    FilePointer take(std::fopen(takePath.c_str(), "rb"));
    if (!take) takeFailure(takePath, "cannot be opened", errno);
    std::uint32_t size = takeSize(take.get(), takePath);
    IFileReplacement wave(path);
    auto head = header(format, size);
    wave.write(head.data(), head.size());
    std::vector<std::uint8_t> chunk(kCopyChunk);
    std::uint64_t copied = 0;
    while (copied < size) {
        // The last round asks only for the rest: a take of 100000 bytes is read as 65536 and then
        // 34464.
        std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - copied));
        std::size_t got = std::fread(chunk.data(), 1, want, take.get());
        // A short read is fine and the loop goes on; only zero bytes is a failure. A plain end of
        // file sets no errno, hence EIO for a take that shrank after it was measured.
        if (got == 0)
            takeFailure(takePath, "ended early or cannot be read",
                        std::ferror(take.get()) ? errno : EIO);
        wave.write(chunk.data(), got);
        copied += got;
    }
    // RIFF chunks are aligned to two bytes, so an odd take needs one more byte, already counted in
    // the header's RIFF size.
    if (size % 2 != 0) wave.write("", 1);
    wave.commit();
}
