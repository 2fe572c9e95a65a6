/*
 * Owns the sample memory behind the descriptors: a loaded file and a plain allocation both end up
 * as a SampleBuffer entered in m_buffers under the address of its bytes, and that address in
 * sample->data is how later calls find it again. The map's own reference to a buffer is given back
 * by dropData. m_controlLock guards the map and the set of loaded descriptors; registeredBuffer
 * and dropData take no lock themselves and must be called with it held. The free functions at the
 * end pass their calls to the current AudioDeviceState, or return audioNotStarted when there is
 * none.
 */
#include <cstring>
#include <string>

#include "platform/audiodev/AudioDevice.hpp"
#include "platform/audiodev/AudioDeviceState.hpp"
#include "platform/audiodev/SampleBuffer.hpp"
#include "platform/audiodev/WaveFileReader.hpp"

namespace {

// One channel of signed samples from a file's frames: 8-bit made signed, stereo averaged.
void mixDown(const WaveFileStruct& wave, unsigned char* out) {
    std::size_t frames = wave.data.size() / wave.frameBytes();
    const unsigned char* in = wave.data.data();
    for (std::size_t i = 0; i < frames; ++i) {
        if (wave.bitsPerSample == 8) {
            int sum = 0;
            // 8-bit WAV data is unsigned with its middle at 128: the bytes 228 and 28 become 100
            // and -100, which average to 0.
            for (int c = 0; c < wave.channels; ++c) sum += in[i * wave.channels + c] - 128;
            out[i] = static_cast<unsigned char>(static_cast<signed char>(sum / wave.channels));
        } else {
            int sum = 0;
            for (int c = 0; c < wave.channels; ++c) {
                const unsigned char* at = in + 2 * (i * wave.channels + c);
                // Low byte first; the cast brings the sign back, so the bytes 0x00 0x80 give
                // -32768. The sum is an int, so two full-scale channels cannot overflow it before
                // the division.
                sum += static_cast<std::int16_t>(at[0] | at[1] << 8);
            }
            auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(sum / wave.channels));
            out[2 * i] = static_cast<unsigned char>(value & 0xFF);
            out[2 * i + 1] = static_cast<unsigned char>(value >> 8);
        }
    }
}

}  // namespace

// Gives nullptr for a null descriptor, one without data, and one whose data the library did not
// allocate.
SampleBuffer* AudioDeviceState::registeredBuffer(const SampleStruct* sample) const {
    if (!sample || !sample->data) return nullptr;
    auto found = m_buffers.find(sample->data);
    return found == m_buffers.end() ? nullptr : found->second;
}

// The descriptor must not be null. Data that is not in the map is left alone, pointer included, so
// the program's own memory is not released here.
void AudioDeviceState::dropData(SampleStruct* sample) {
    auto found = m_buffers.find(sample->data);
    if (found == m_buffers.end()) return;
    found->second->release();  // voices still playing it keep their own reference
    m_buffers.erase(found);
    sample->data = nullptr;
}

int AudioDeviceState::loadFile(const char* path, SampleStruct*& sample) {
    WaveFileStruct wave;
    if (int result = readWaveFile(path, wave)) return result;
    // The size after mixing down, sample width kept: 4000 bytes of stereo give 2000.
    std::size_t bytes = wave.data.size() / wave.channels;
    SampleBuffer* buffer = SampleBuffer::create(bytes);
    if (!buffer) return audioNoMemory;
    mixDown(wave, buffer->bytes());
    auto* made = new SampleStruct{};
    made->data = buffer->bytes();
    made->length = static_cast<std::uint32_t>(bytes);
    // Loop points are in bytes. The range is ready, but the voice loops only once the program sets
    // sampleFlagLoop.
    made->loopEnd = made->length;
    made->rate = static_cast<std::uint16_t>(wave.rate);
    made->flags = static_cast<std::uint16_t>((wave.bitsPerSample == 16 ? sampleFlag16Bit : 0) |
                                             (wave.channels == 2 ? sampleFlagStereo : 0));
    // Locked only now, so that reading and mixing the file does not hold up other control calls.
    std::lock_guard<std::mutex> guard(m_controlLock);
    m_buffers[made->data] = buffer;
    m_loadedDescriptors.insert(made);
    sample = made;
    return audioSuccess;
}

int AudioDeviceState::releaseDescriptor(SampleStruct* sample) {
    std::lock_guard<std::mutex> guard(m_controlLock);
    auto found = m_loadedDescriptors.find(sample);
    if (found == m_loadedDescriptors.end())
        return audioInvalidParameter;  // not one of ours: the program frees its own
    for (VoiceControl& voice : m_voices) {
        // A fresh copy for each voice, because a failed exchange overwrites it with that voice's
        // own pointer. Voices holding this descriptor lose it before the delete; a later play on
        // them gives audioDataNotAllocated.
        SampleStruct* attached = sample;
        voice.sample.compare_exchange_strong(attached, nullptr);
    }
    dropData(sample);
    m_loadedDescriptors.erase(found);
    delete sample;
    return audioSuccess;
}

int AudioDeviceState::allocateData(SampleStruct* sample) {
    if (!sample || sample->length == 0 || sample->length > waveDataLimit)
        return audioInvalidParameter;
    std::lock_guard<std::mutex> guard(m_controlLock);
    // The old data goes first and its contents are not carried over, so a failed allocation leaves
    // the descriptor with none.
    dropData(sample);
    SampleBuffer* buffer = SampleBuffer::create(sample->length);
    if (!buffer) {
        // dropData leaves a pointer it does not know in place, so it is cleared here.
        sample->data = nullptr;
        return audioNoMemory;
    }
    m_buffers[buffer->bytes()] = buffer;
    sample->data = buffer->bytes();
    return audioSuccess;
}

int AudioDeviceState::commitData(SampleStruct* sample, std::uint32_t offset, std::uint32_t length) {
    std::lock_guard<std::mutex> guard(m_controlLock);
    SampleBuffer* buffer = registeredBuffer(sample);
    if (!buffer) return audioDataNotAllocated;
    // Added in 64 bits: offset 0xFFFFFFFF with length 2 would wrap to 1 in 32 bits and pass the
    // check.
    if (static_cast<std::uint64_t>(offset) + length > buffer->size()) return audioInvalidParameter;
    // The mixer reads the program's bytes in place: the command that attaches them carries
    // them across threads.
    return audioSuccess;
}

int AudioDeviceState::releaseData(SampleStruct* sample) {
    std::lock_guard<std::mutex> guard(m_controlLock);
    if (!registeredBuffer(sample)) return audioDataNotAllocated;
    dropData(sample);
    return audioSuccess;
}

int audioLoadFile(const char* path, SampleStruct*& sample, int option) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->loadFile(path, sample) : audioNotStarted;
}

int audioReleaseDescriptor(SampleStruct* sample) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->releaseDescriptor(sample) : audioNotStarted;
}

int audioAllocateData(SampleStruct* sample) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->allocateData(sample) : audioNotStarted;
}

int audioCommitData(SampleStruct* sample, std::uint32_t offset, std::uint32_t length) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->commitData(sample, offset, length) : audioNotStarted;
}

int audioReleaseData(SampleStruct* sample) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->releaseData(sample) : audioNotStarted;
}
