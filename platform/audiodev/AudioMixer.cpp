#include "platform/audiodev/AudioMixer.hpp"

#include <algorithm>

#include "platform/audiodev/MasterSettings.hpp"
#include "platform/audiodev/SampleBuffer.hpp"

namespace {
constexpr std::uint32_t renderBlockFrames = 256;
}

AudioMixer::AudioMixer(unsigned rate)
    : m_rate(rate),
      m_bass(ShelvingFilter::lowShelf, bassCornerHz),
      m_treble(ShelvingFilter::highShelf, trebleCornerHz),
      m_masterGain(static_cast<float>(masterVolumeGain(masterVolumeNeutral))) {
    for (auto& finished : m_finished) finished.store(0, std::memory_order_relaxed);
    m_reverb.configure(rate);
}

AudioMixer::~AudioMixer() {
    applyPendingCommands();
    for (MixerVoice& voice : m_voices)
        if (SampleBuffer* buffer = voice.takeBuffer()) buffer->release();
    collectReturns();
}

void AudioMixer::collectReturns() {
    SampleBuffer* buffer = nullptr;
    while (m_returns.pop(buffer)) buffer->release();
}

void AudioMixer::handBack(SampleBuffer* buffer) {
    if (buffer && !m_returns.push(buffer))
        buffer->release();  // the ring is far larger than the voices can fill; never seen
}

void AudioMixer::applyPendingCommands() {
    m_commands.drain([this](const AudioCommand& command) { apply(command); });
}

void AudioMixer::apply(const AudioCommand& command) {
    if (command.kind == AudioCommand::master) {
        applyMaster(command.control, command.value);
        return;
    }
    if (command.voice >= audioVoiceCount) {
        handBack(command.buffer);
        return;
    }
    MixerVoice& voice = m_voices[command.voice];
    bool wasOpen = voice.handle() != 0 && voice.handle() == command.handle;
    std::uint32_t generation = voice.generation();
    if (command.kind == AudioCommand::attach && !wasOpen) {
        handBack(command.buffer);  // the voice was closed before the attach arrived
        return;
    }
    handBack(voice.apply(command, m_rate));
    if (command.kind == AudioCommand::close && wasOpen)
        m_finished[command.voice].store(generation, std::memory_order_release);
}

void AudioMixer::applyMaster(std::uint32_t control, std::uint32_t value) {
    int setting = static_cast<int>(value);
    switch (control) {
        case audioMasterVolume:
            m_masterGain = static_cast<float>(masterVolumeGain(setting));
            break;
        case audioMasterTreble:
            m_treble.setGain(masterToneDecibels(setting), m_rate);
            break;
        case audioMasterBass:
            m_bass.setGain(masterToneDecibels(setting), m_rate);
            break;
        case audioMasterReverb:
            m_reverb.setAmount(masterReverbAmount(setting));
            break;
        default:
            break;
    }
}

void AudioMixer::renderFrames(float* left, float* right, std::uint32_t count) {
    applyPendingCommands();
    for (std::uint32_t done = 0; done < count;) {
        std::uint32_t block = std::min(renderBlockFrames, count - done);
        renderBlock(left + done, right + done, block);
        done += block;
    }
}

void AudioMixer::renderBlock(float* left, float* right, std::uint32_t count) {
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    for (int i = 0; i < audioVoiceCount; ++i)
        if (m_voices[i].render(left, right, count))
            m_finished[i].store(m_voices[i].generation(), std::memory_order_release);
    m_bass.process(left, right, count);
    m_treble.process(left, right, count);
    m_reverb.process(left, right, count);
    if (m_masterGain != 1.0f) {
        for (std::uint32_t i = 0; i < count; ++i) {
            left[i] *= m_masterGain;
            right[i] *= m_masterGain;
        }
    }
}
