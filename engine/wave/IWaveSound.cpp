/*
 * Holds one channel of wave data and the audio voice that plays it. A sound first tries to take a
 * voice from the shared count, then gets its sample in one of two ways: from the library's file
 * load, or through prepareSamples and finishSamples, between which the caller fills the data.
 * m_ownsSample records which way it was and decides how the sample is released. A sound without a
 * voice can still hold a sample. Library results go to m_result for the sample and to
 * m_playerResult for the voice.
 */
#include "engine/wave/IWaveSound.hpp"

#include <cstring>
#include <utility>

std::atomic<int> reservedAudioVoices{0};
std::atomic<int> freeAudioVoices{0};

namespace {

// Reversal leaves the head of the data where it is: the first nine bytes, rounded up to
// whole samples.
constexpr std::uint32_t reverseHeadBytes = 9;

// A failed exchange reloads the count, so it never falls below 0: if two threads both read 1, one
// stores 0 and the other then sees 0 and returns false.
bool takeFreeVoice() {
    int free = freeAudioVoices.load();
    while (free > 0)
        if (freeAudioVoices.compare_exchange_weak(free, free - 1)) return true;
    return false;
}

int bytesPerSample(const SampleStruct& sample) {
    return (sample.flags & sampleFlag16Bit) ? 2 : 1;
}

}  // namespace

IWaveSound::IWaveSound() {
    takeVoice();
}

IWaveSound::IWaveSound(const char* file, int option) : m_ownsSample(0) {
    takeVoice();
    // Attached only when both the file and a voice are there; unlike finishSamples, this sets no
    // volume, pan or frequency.
    if (load(file, option) == 0 && m_hasVoice) m_playerResult = audioAttach(m_voice, m_sample);
}

IWaveSound::~IWaveSound() {
    if (m_hasVoice) {
        int state = 0;
        // The voice is stopped and closed before the sample is released, because it may still be
        // playing that data. The count rises only after the close.
        if (audioQueryState(m_voice, state) == audioSuccess && state == 1) audioStop(m_voice);
        audioCloseVoice(m_voice);
        freeAudioVoices.fetch_add(1);
    }
    releaseSample();
}

void IWaveSound::takeVoice() {
    // The count goes down only for a voice really opened.
    if (!takeFreeVoice()) {
        m_playerResult = noVoiceResult;
        return;
    }
    m_playerResult = audioOpenVoice(m_voice);
    if (m_playerResult == audioSuccess) {
        m_hasVoice = true;
    } else {
        freeAudioVoices.fetch_add(1);
        m_voice = 0;
    }
}

int IWaveSound::load(const char* file, int option) {
    if (m_sample) return -1;
    m_fileName = file ? file : "";
    m_ownsSample = 0;
    m_result = audioLoadFile(m_fileName.c_str(), m_sample, option);
    if (m_result == audioSuccess) {
        setTimingFromSample();
    } else {
        // Set back to null so that a later load is not refused with -1.
        m_sample = nullptr;
        audioResultText(m_result, m_text, static_cast<int>(textSize) - 2);
    }
    return m_result;
}

void IWaveSound::releaseSample() {
    if (!m_sample) return;
    if (m_ownsSample) {
        m_result = audioReleaseData(m_sample);
        // Here the descriptor came from new in prepareSamples and only its data from the library,
        // so each goes back its own way.
        delete m_sample;
    } else {
        // The library's file load made descriptor and data: it takes both back.
        m_result = audioReleaseDescriptor(m_sample);
    }
    m_sample = nullptr;
}

bool IWaveSound::takeSamples(const unsigned char* data, std::uint32_t length, std::uint16_t rate,
                             std::uint16_t flags, int pan) {
    unsigned char* into = prepareSamples(length, rate, flags);
    if (!into) return false;
    if (length > 0) std::memcpy(into, data, length);
    finishSamples(pan);
    return true;
}

unsigned char* IWaveSound::prepareSamples(std::uint32_t length, std::uint16_t rate,
                                          std::uint16_t flags) {
    // A descriptor from the library's file load is given back first; one of the sound's own is
    // filled in again.
    if (m_sample && !m_ownsSample) releaseSample();
    if (!m_sample) {
        m_sample = new SampleStruct{};
        m_ownsSample = 1;
    }
    m_sample->flags = flags;
    m_sample->rate = rate;
    m_sample->length = length;
    m_sample->loopStart = 0;
    m_sample->loopEnd = length;
    m_result = audioAllocateData(m_sample);
    // The descriptor stays behind without a result to fill, and the caller must not go on to
    // finishSamples.
    if (m_result != audioSuccess) return nullptr;
    return m_sample->data;
}

void IWaveSound::finishSamples(int pan) {
    if (!m_sample || !m_sample->data) return;
    setTimingFromSample();
    m_result = audioCommitData(m_sample, 0, m_sample->length);
    // Without a voice the data is still committed and the timing set; only the voice settings are
    // skipped.
    if (!m_hasVoice) return;
    m_playerResult = audioSetVolume(m_voice, defaultVolume);
    m_playerResult = audioSetPan(m_voice, pan);
    m_playerResult = audioSetFrequency(m_voice, m_sample->rate);
    // Each voice call overwrites m_playerResult, so it ends up telling only whether the attach
    // worked.
    m_playerResult = audioAttach(m_voice, m_sample);
}

void IWaveSound::setTimingFromSample() {
    const int bits = (m_sample->flags & sampleFlag16Bit) ? 16 : 8;
    const int channels = (m_sample->flags & sampleFlagStereo) ? 2 : 1;
    m_frameSize = frameSizeOf(bits, channels);
    // The length covers one channel, so the channel count affects the frame size but not the
    // duration.
    m_duration = durationOf(m_sample->length, m_sample->rate, bits);
}

int IWaveSound::frameSizeOf(int bitsPerSample, int channels) {
    return channels * (bitsPerSample == 16 ? 2 : 1);
}

// For example, 88200 bytes of 16-bit data are 44100 samples, which last 1.0 second at rate 44100.
// A rate of 0 gives 0 instead of a division by zero.
float IWaveSound::durationOf(std::uint32_t length, std::uint16_t rate, int bitsPerSample) {
    if (rate == 0) return 0.0f;
    const double frames = static_cast<double>(length) / (bitsPerSample == 16 ? 2 : 1);
    return static_cast<float>(frames / rate);
}

void IWaveSound::setLoop(bool on) {
    if (!m_sample) return;
    if (on && m_loop.load() == 0) {
        m_sample->flags |= sampleFlagLoop;
        m_loop.store(1);
        return;
    }
    // The exclusive-or would set a bit that is clear, so it runs only when the loop state says the
    // bit is on.
    if (m_loop.load() == 1) m_sample->flags ^= sampleFlagLoop;
    m_loop.store(0);
}

void IWaveSound::setReverse(bool on) {
    if (!m_sample) return;
    if (on && m_reverse.load() == 0) {
        m_sample->flags |= sampleFlagReverse;
        m_reverse.store(1);
    } else {
        if (m_reverse.load() == 1) m_sample->flags ^= sampleFlagReverse;
        m_reverse.store(0);
    }
    if (!m_sample->data) return;
    // Whole samples change places, so 16-bit data keeps its byte order within a sample.
    const std::uint32_t width = static_cast<std::uint32_t>(bytesPerSample(*m_sample));
    const std::uint32_t count = m_sample->length / width;
    // Rounded up to whole samples: 8-bit data starts at sample 9, 16-bit data at sample 5, which
    // is byte 10.
    std::uint32_t j = (reverseHeadBytes + width - 1) / width;
    // Tested before the subtraction, since count is unsigned and 0 - 1 would wrap to a huge index.
    if (count == 0) return;
    std::uint32_t i = count - 1;
    unsigned char* bytes = m_sample->data;
    // With 12 samples of 8 bits, 9 and 11 change places and 10 stays. Data no longer than the head
    // is left alone. The swap is its own inverse, so a second pass restores the order.
    for (; j < i; ++j, --i)
        for (std::uint32_t b = 0; b < width; ++b)
            std::swap(bytes[i * width + b], bytes[j * width + b]);
}
