/*
 * Fills a record's left and right sounds from a file in one pass. loadWaveFile prepares the record
 * and hands readWaveFile a sink; the sink's begin must come before take, because it gets the
 * sample memory that take writes into. Panning and finishing wait until the whole read has
 * succeeded. splitStereoFrames does the same separation on frames already in memory and plays no
 * part in that path.
 */
#include "engine/wave/WaveFileLoader.hpp"

#include <cstring>
#include <memory>
#include <new>

#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/WaveFileReader.hpp"

namespace {

// A reader code without a case of its own is reported as a bad format, so a new one needs a case
// here to be told apart.
int loadResultOf(int readResult) {
    switch (readResult) {
        case audioSuccess:
            return waveLoadSuccess;
        case audioFileNotOpened:
            return waveLoadNotOpened;
        case audioNoMemory:
            return waveLoadNoMemory;
        default:
            return waveLoadNotWave;
    }
}

// Puts each block of frames straight into the channels' sample data, so the load never
// holds more than the samples it keeps and one block.
class ChannelSink : public WaveDataSink {
  public:
    ChannelSink(WaveStruct& wave, const char* path) : m_wave(wave), m_path(path) {}

    bool begin(const WaveFileStruct& format, std::uint64_t length) override {
        m_width = format.bitsPerSample == 16 ? 2 : 1;
        const bool stereo = format.channels == 2;
        const auto flags = static_cast<std::uint16_t>((m_width == 2 ? sampleFlag16Bit : 0) |
                                                      (stereo ? sampleFlagStereo : 0));
        // The length counts the bytes of both channels: 4000 bytes of 16-bit stereo give each side
        // 2000 bytes, or 1000 samples.
        const auto channel = static_cast<std::uint32_t>(length / format.channels);
        const auto rate = static_cast<std::uint16_t>(format.rate);
        m_wave.left->setFileName(m_path);
        m_left = m_wave.left->prepareSamples(channel, rate, flags);
        if (!m_left) return false;
        if (!stereo) return true;
        m_wave.right = std::make_unique<IWaveSound>();
        m_wave.right->setFileName(m_path);
        m_right = m_wave.right->prepareSamples(channel, rate, flags);
        return m_right != nullptr;
    }

    // The count is in bytes. A null m_right marks a mono wave, and both pointers move on so that
    // the next block continues where this one ended.
    void take(const unsigned char* frames, std::size_t count) override {
        if (!m_right) {
            copySamples(frames, count, m_left);
            m_left += count;
            return;
        }
        // Stereo blocks must hold whole frames: with 16-bit samples each step is 4 bytes, 0-1 for
        // the left and 2-3 for the right.
        for (std::size_t at = 0; at < count; at += 2 * m_width) {
            copySamples(frames + at, m_width, m_left);
            copySamples(frames + at + m_width, m_width, m_right);
            m_left += m_width;
            m_right += m_width;
        }
    }

  private:
    // Stored 8-bit data is unsigned; the library plays signed bytes.
    void copySamples(const unsigned char* from, std::size_t count, unsigned char* to) const {
        if (m_width == 2) {
            std::memcpy(to, from, count);
            return;
        }
        // Flipping the top bit subtracts 128: 0x80 becomes 0, 0x00 becomes -128 and 0xFF becomes
        // 127.
        for (std::size_t i = 0; i < count; ++i) to[i] = from[i] ^ 0x80u;
    }

    WaveStruct& m_wave;
    const char* m_path;
    std::size_t m_width = 1;
    unsigned char* m_left = nullptr;
    unsigned char* m_right = nullptr;
};

}  // namespace

void splitStereoFrames(const unsigned char* frames, std::size_t size, int bytesPerSample,
                       std::vector<unsigned char>& left, std::vector<unsigned char>& right) {
    const std::size_t width = bytesPerSample == 2 ? 2 : 1;
    // Ten bytes of 16-bit stereo make 10 / 4 = 2 frames, so each side gets 4 bytes.
    const std::size_t count = size / (2 * width);
    left.resize(count * width);
    right.resize(count * width);
    for (std::size_t frame = 0; frame < count; ++frame) {
        const unsigned char* at = frames + frame * 2 * width;
        std::memcpy(&left[frame * width], at, width);
        std::memcpy(&right[frame * width], at + width, width);
    }
}

int loadWaveFile(WaveStruct* wave, const char* path) {
    if (!wave) return waveLoadNoMemory;
    // A left sound that already has samples is replaced; an unused one is kept.
    if (!wave->left || wave->left->sample()) wave->left = std::make_unique<IWaveSound>();
    wave->right.reset();
    // The reader refuses what the library cannot play (fmt chunk shorter than 16 bytes or
    // missing, 24- or 32-bit samples, more than two channels, rates above 65535 Hz) and
    // keeps the whole frames of a data chunk cut short.
    WaveFileStruct format;
    try {
        ChannelSink sink(*wave, path ? path : "");
        const int read = readWaveFile(path ? path : "", format, sink);
        if (read != audioSuccess) {
            // begin may have made a right sound before the read failed; left in place, it would
            // make isStereo() true.
            wave->right.reset();
            return loadResultOf(read);
        }
    } catch (const std::bad_alloc&) {
        return waveLoadNoMemory;
    }
    const int pan = wave->right ? IWaveSound::panLeft : IWaveSound::panMiddle;
    wave->left->finishSamples(pan);
    if (wave->right) wave->right->finishSamples(IWaveSound::panRight);
    return waveLoadSuccess;
}
