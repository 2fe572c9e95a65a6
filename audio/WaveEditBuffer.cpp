/*
 * Turns a wave's stored bytes into 16-bit sequences that can be edited, and back again. The
 * constructor reads the channels, the commands change left and right in place, and store writes
 * them back in two passes: prepare builds the new data beside the old, then swapIn puts it into
 * the wave once every channel is ready. The sample width is read from the left channel and used
 * for both, so the two must have the same width. The range functions at the end limit their own
 * indexes and work on the sequences alone.
 */
#include "audio/WaveEditBuffer.hpp"

#include <algorithm>
#include <memory>

#include "audio/WaveEditTexts.hpp"

namespace {

void fill(const SampleStruct* sample, bool wide, WaveSamples& into) {
    into.clear();
    into.reserve(IWaveEditBuffer::initialCapacity);
    if (!sample || !sample->data) return;
    const std::uint32_t count = sampleCountOf(*sample);
    into.reserve(count);
    const unsigned char* data = sample->data;
    for (std::uint32_t k = 0; k < count; ++k) {
        // Two bytes are joined low byte first. An 8-bit sample is scaled by 256, so 127 becomes
        // 32512 and -128 becomes -32768; prepare takes the high byte again, so an unedited 8-bit
        // sample returns unchanged.
        if (wide)
            into.push_back(static_cast<std::int16_t>(data[2 * k] | data[2 * k + 1] << 8));
        else
            into.push_back(static_cast<std::int16_t>(static_cast<signed char>(data[k]) * 256));
    }
}

// A channel's new data, allocated, filled and committed but not yet in the wave.
struct PreparedChannel {
    IWaveSound* sound = nullptr;
    SampleStruct fresh{};
    bool committed = false;
    // Releases the new data on every way out of store that did not reach swapIn, including a
    // failure after the allocation.
    ~PreparedChannel() {
        if (fresh.data && !committed) audioReleaseData(&fresh);
    }
};

int prepare(IWaveSound& sound, const WaveSamples& samples, bool wide, PreparedChannel& out) {
    SampleStruct* old = sound.sample();
    out.sound = &sound;
    out.fresh = *old;
    // The copy takes over the old format and rate, but its pointer must be cleared: otherwise the
    // destructor would release data the wave still uses.
    out.fresh.data = nullptr;
    const std::size_t bytes = samples.size() * (wide ? 2 : 1);
    // The length field has 32 bits, and a larger size would be cut off by the cast below.
    if (bytes > UINT32_MAX) return audioInvalidParameter;
    out.fresh.length = static_cast<std::uint32_t>(bytes);
    if (bytes == 0) return audioSuccess;  // an empty channel keeps no data
    // Any non-zero result counts as a failure, here and in store, so audioSuccess has to be 0.
    if (int result = audioAllocateData(&out.fresh)) return result;
    unsigned char* data = out.fresh.data;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // As an unsigned value -2 is 0xFFFE and is stored as FE FF. For 8 bits only the high byte
        // is kept, so 300 (0x012C) is stored as 1.
        const auto value = static_cast<std::uint16_t>(samples[i]);
        if (wide) {
            data[2 * i] = static_cast<unsigned char>(value & 0xFF);
            data[2 * i + 1] = static_cast<unsigned char>(value >> 8);
        } else {
            data[i] = static_cast<unsigned char>(value >> 8);
        }
    }
    return audioCommitData(&out.fresh, 0, out.fresh.length);
}

// The old data goes back to the library (a voice still playing it keeps its own reference)
// and the voice plays the new data from its position.
void swapIn(PreparedChannel& channel) {
    SampleStruct* sample = channel.sound->sample();
    // The release works on the sample's present data, so it must come before the pointer is
    // replaced.
    if (sample->data) audioReleaseData(sample);
    sample->data = channel.fresh.data;
    sample->length = channel.fresh.length;
    // Loop points are only ever lowered: with a new length of 3000 an end of 4000 becomes 3000,
    // and one of 2000 stays.
    sample->loopStart = std::min(sample->loopStart, sample->length);
    sample->loopEnd = std::min(sample->loopEnd, sample->length);
    // From here the wave owns the data, and the destructor must leave it alone.
    channel.committed = true;
    // Also an emptied channel: its voice must let the deleted samples go.
    if (channel.sound->hasVoice()) audioAttach(channel.sound->voice(), sample);
}

}  // namespace

std::int16_t clampSample(long long value) {
    // A cast alone would wrap round: 40000 would become -25536 instead of 32767.
    return static_cast<std::int16_t>(std::clamp<long long>(value, -32768, 32767));
}

std::uint32_t sampleCountOf(const SampleStruct& sample) {
    return (sample.flags & sampleFlag16Bit) ? sample.length / 2 : sample.length;
}

IWaveEditBuffer::IWaveEditBuffer(WaveStruct& wave) : m_wave(&wave) {
    const SampleStruct* leftSample = wave.left ? wave.left->sample() : nullptr;
    m_16Bit = leftSample && (leftSample->flags & sampleFlag16Bit);
    fill(leftSample, m_16Bit, left);
    // The right channel is used without a null check, so isStereo() must be true only when there
    // is one.
    if (wave.isStereo()) fill(wave.right->sample(), m_16Bit, right);
}

std::uint32_t IWaveEditBuffer::playbackRate() const {
    std::uint32_t hertz = 0;
    if (m_wave->left && m_wave->left->hasVoice()) audioGetFrequency(m_wave->left->voice(), hertz);
    if (hertz == 0 && m_wave->left && m_wave->left->sample()) hertz = m_wave->left->sample()->rate;
    return hertz;
}

bool IWaveEditBuffer::store() {
    m_failure.clear();
    if (!m_wave->left || !m_wave->left->sample()) return true;  // nothing to write into
    PreparedChannel channels[2];
    int count = 0;
    IWaveSound* sounds[2] = {m_wave->left.get(), m_wave->right.get()};
    const WaveSamples* samples[2] = {&left, &right};
    for (int c = 0; c < 2; ++c) {
        // A missing channel is skipped without raising count, so the prepared ones stand together
        // at the front of the array.
        if (!sounds[c] || !sounds[c]->sample()) continue;
        if (int result = prepare(*sounds[c], *samples[c], m_16Bit, channels[count])) {
            m_failure = waveStoreFailedText;
            char detail[IWaveSound::textSize] = {};
            if (audioResultText(result, detail, static_cast<int>(sizeof detail)) == audioSuccess &&
                detail[0]) {
                m_failure += "\n";
                m_failure += detail;
            }
            // Leaving here destroys both array entries, which releases whatever was allocated for
            // either channel.
            return false;
        }
        ++count;
    }
    for (int c = 0; c < count; ++c) swapIn(channels[c]);
    return true;
}

void copyRange(const IWaveEditBuffer& buffer, long long start, long long end,
               WaveSamples& clipboard) {
    clipboard.clear();
    const auto size = static_cast<long long>(buffer.left.size());
    for (long long i = std::max(start, 0LL); i <= end && i < size; ++i)
        clipboard.push_back(buffer.left[static_cast<std::size_t>(i)]);
}

void deleteRange(WaveSamples& channel, long long start, long long end) {
    const auto size = static_cast<long long>(channel.size());
    start = std::clamp(start, 0LL, size);
    // The end is held at or above start, so a reversed range such as 8 to 3 removes nothing.
    end = std::clamp(end, start, size);
    channel.erase(channel.begin() + start, channel.begin() + end);
}

void insertRange(WaveSamples& channel, const WaveSamples& clipboard, long long position) {
    position = std::clamp(position, 0LL, static_cast<long long>(channel.size()));
    // The clipboard must be a different vector from the channel, because insert may not read from
    // the vector it is growing.
    channel.insert(channel.begin() + position, clipboard.begin(), clipboard.end());
}
