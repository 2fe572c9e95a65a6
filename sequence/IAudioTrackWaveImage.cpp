/*
 * Turns a loaded wave into one flat byte image and back again. Encoding writes a 44-byte
 * big-endian header, then the samples, then the file name, and takes its settings from the left
 * sound. Decoding reads the same fields at fixed offsets and checks them before it fills the
 * result, so a refused image leaves the caller's structure as it was and only sets the problem
 * text. The two functions share no state but depend on the same order of fields: a field added,
 * moved or resized in one must change in the other, along with the header size.
 */
#include "sequence/IAudioTrackWaveImage.hpp"

#include <algorithm>
#include <cstring>

#include "engine/wave/WaveStruct.hpp"
#include "platform/base/ChunkTags.hpp"
#include "platform/base/Endian.hpp"

namespace {

constexpr std::uint32_t kImageHeaderWord = 8;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kMaxImageRate = 65535;
// A name ends at the image's end or at this byte.
constexpr unsigned char kNameEnd = 0xFF;

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    unsigned char bytes[4];
    putBigEndian32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}
void put16(std::vector<unsigned char>& out, std::uint16_t value) {
    unsigned char bytes[2];
    putBigEndian16(bytes, value);
    out.insert(out.end(), bytes, bytes + 2);
}
void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Tests from the outside in, so each pointer is known to be set before it is followed. A sound of
// length 0 counts as absent.
bool playable(const IWaveSound* sound) {
    return sound && sound->sample() && sound->sample()->data && sound->sample()->length > 0;
}

}  // namespace

std::vector<unsigned char> encodeWaveImage(const WaveStruct& wave) {
    std::vector<unsigned char> image;
    // Without a playable left sound the image stays empty, even if the right one has samples.
    if (!playable(wave.left.get())) return image;
    const SampleStruct& left = *wave.left->sample();
    const bool stereo = playable(wave.right.get());
    const std::uint16_t width = (left.flags & sampleFlag16Bit) ? 2 : 1;
    const std::uint16_t channels = stereo ? 2 : 1;
    std::uint32_t length = left.length;
    // Stereo stops at the shorter side, because the loop below reads both sides at the same
    // offset.
    if (stereo) length = std::min(length, wave.right->sample()->length);
    // Drops half a sample at the end: 1001 bytes of 16-bit samples become 1000. The interleaving
    // loop steps by whole samples and would otherwise read past the length.
    length -= length % width;
    const std::uint32_t dataSize = length * channels;
    const std::string& name = wave.left->fileName();

    image.reserve(kWaveImageHeaderSize + dataSize + name.size());
    putTag(image, kRiffTag);
    put32(image, kImageHeaderWord);
    putTag(image, kWaveTag);
    putTag(image, kFormatChunkTag);
    put32(image, kImageHeaderWord);
    put16(image, kFormatPcm);
    put16(image, channels);
    put32(image, left.rate);
    put32(image, kImageHeaderWord);
    put16(image, static_cast<std::uint16_t>(channels * width));
    put16(image, static_cast<std::uint16_t>(width * 8));
    putTag(image, kDataChunkTag);
    put32(image, dataSize);
    if (!stereo) {
        image.insert(image.end(), left.data, left.data + length);
    } else {
        const unsigned char* right = wave.right->sample()->data;
        for (std::uint32_t at = 0; at < length; at += width) {
            image.insert(image.end(), left.data + at, left.data + at + width);
            image.insert(image.end(), right + at, right + at + width);
        }
    }
    image.insert(image.end(), name.begin(), name.end());
    return image;
}

bool decodeWaveImage(const std::vector<unsigned char>& image, WaveImageStruct& wave,
                     IString& problem) {
    const unsigned char* at = image.data();
    if (image.size() < kWaveImageHeaderSize) {
        problem =
            IString::format("a wave image of %zu bytes is shorter than its header", image.size());
        return false;
    }
    // The offsets follow from the order of writing: three 4-byte fields precede the format tag at
    // 12, and the data tag at 36 comes after the bits field at 34.
    if (std::memcmp(at + 12, kFormatChunkTag, 4) != 0 ||
        std::memcmp(at + 36, kDataChunkTag, 4) != 0) {
        problem = "a wave image lacks its format or data header";
        return false;
    }
    const std::uint16_t format = bigEndian16(at + 20);
    const std::uint16_t channels = bigEndian16(at + 22);
    const std::uint32_t rate = bigEndian32(at + 24);
    const std::uint16_t bits = bigEndian16(at + 34);
    const std::uint32_t dataSize = bigEndian32(at + 40);
    const std::size_t remaining = image.size() - kWaveImageHeaderSize;
    if (format != kFormatPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
        rate == 0 || rate > kMaxImageRate) {
        problem = IString::format(
            "a wave image has format %u, %u channels, %u bits at %u Hz, "
            "which cannot be played",
            format, channels, bits, rate);
        return false;
    }
    // Compares with what is left instead of adding to a pointer, so a huge size is refused before
    // any address is formed from it.
    if (dataSize > remaining) {
        problem = IString::format("a wave image claims %u bytes of samples, but only %zu are left",
                                  dataSize, remaining);
        return false;
    }
    // Channels and bits have been checked, so the frame is 1, 2 or 4 bytes and the remainder below
    // never divides by zero.
    const std::uint32_t frame = channels * (bits / 8u);
    const std::uint32_t whole = dataSize - dataSize % frame;
    if (whole == 0) {
        problem = "a wave image holds no samples";
        return false;
    }
    wave.channels = channels;
    wave.bitsPerSample = bits;
    // Loses nothing, since rates above 65535 were refused.
    wave.rate = static_cast<std::uint16_t>(rate);
    wave.samples.assign(at + kWaveImageHeaderSize, at + kWaveImageHeaderSize + whole);
    // The name starts after the stated size, not after the whole frames: with 1002 bytes of 16-bit
    // stereo, 1000 are kept and the name is still looked for at 1002.
    const unsigned char* name = at + kWaveImageHeaderSize + dataSize;
    const unsigned char* end = at + image.size();
    wave.fileName.assign(name, std::find(name, end, kNameEnd));
    return true;
}
