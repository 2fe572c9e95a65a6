/*
 * Renders the voices into left and right, runs the sum through tone filters, reverb and master
 * gain, and applies control commands between blocks. Commands arrive through one ring and released
 * sample buffers leave through another, which collectReturns empties on the control side. Commands
 * are taken strictly in ring order, so one that waits for its time also holds back those behind
 * it. When a play ends, its generation number is published for other threads to read.
 */
#include "platform/audiodev/AudioMixer.hpp"

#include <algorithm>
#include <chrono>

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
    // The order matters: pending attach commands may still carry buffers, so they are applied
    // first, moving these into voices or the return ring. Then the voices give theirs up, and the
    // ring is emptied last.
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
    // Checked after the master branch because master commands address no voice. A rejected command
    // may still carry a buffer, which has to go back.
    if (command.voice >= audioVoiceCount) {
        handBack(command.buffer);
        return;
    }
    MixerVoice& voice = m_voices[command.voice];
    // Handle and generation are read before voice.apply, which may change them; the close step
    // below needs the old values.
    bool wasOpen = voice.handle() != 0 && voice.handle() == command.handle;
    std::uint32_t generation = voice.generation();
    if (command.kind == AudioCommand::attach && !wasOpen) {
        handBack(command.buffer);  // the voice was closed before the attach arrived
        return;
    }
    // The voice returns the buffer it lets go of, or null, which handBack ignores.
    handBack(voice.apply(command, m_rate));
    // A close also ends the play, so its generation is reported as finished. The release store
    // pairs with the acquire load in finishedGeneration.
    if (command.kind == AudioCommand::close && wasOpen)
        m_finished[command.voice].store(generation, std::memory_order_release);
}

void AudioMixer::applyMaster(std::uint32_t control, std::uint32_t value) {
    // The command carries the value unsigned; the cast brings negative settings back.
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

namespace {
// A time further ahead than this is no frame a player meant: it is applied at once.
constexpr std::int64_t furthestAheadNs = 1'000'000'000;

std::int64_t steadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

// Untimed commands and timed ones due by timeNs, in the order given, up to the first
// that is not due.
void AudioMixer::applyCommandsDueBy(std::int64_t timeNs) {
    AudioCommand command;
    while (m_commands.front(command)) {
        // A command due 8 ms from now stops the loop; one due 2 s from now is beyond the limit and
        // applies at once, so it can't block the ring. Untimed commands have dueNs 0 and pass.
        if (command.dueNs > timeNs && command.dueNs - timeNs < furthestAheadNs) return;
        m_commands.pop(command);
        apply(command);
    }
}

// Splits a request into blocks of at most 256 frames: 600 become 256, 256 and 88.
void AudioMixer::renderBlocks(float* left, float* right, std::uint32_t count) {
    for (std::uint32_t done = 0; done < count;) {
        std::uint32_t block = std::min(renderBlockFrames, count - done);
        renderBlock(left + done, right + done, block);
        done += block;
    }
}

void AudioMixer::renderFrames(float* left, float* right, std::uint32_t count) {
    applyCommandsDueBy(steadyNowNs());
    renderBlocks(left, right, count);
}

// A timed group applies at the frame nearest to its time: the frames before it are
// rendered first.
void AudioMixer::renderFramesAt(float* left, float* right, std::uint32_t count,
                                std::int64_t firstFrameNs, std::int64_t spanNs) {
    // Without a span no time can be mapped to a frame, so the steady clock decides instead. A zero
    // count still lets due commands through.
    if (count == 0 || spanNs <= 0) {
        renderFrames(left, right, count);
        return;
    }
    const auto frames = static_cast<std::int64_t>(count);
    auto frameOf = [&](std::int64_t dueNs) {
        const std::int64_t offset = dueNs - firstFrameNs;
        // Adding half the span rounds to the nearest frame. With 480 frames in 10,000,000 ns, an
        // offset of 40,000 ns is 1.92 frames and gives 2; 30,000 ns is 1.44 and gives 1. Times
        // already past map to frame 0.
        return offset <= 0 ? std::int64_t{0} : (offset * frames + spanNs / 2) / spanNs;
    };
    std::uint32_t done = 0;
    while (done < count) {
        AudioCommand command;
        while (m_commands.front(command) &&
               (command.dueNs == 0 || command.dueNs - firstFrameNs >= furthestAheadNs ||
                frameOf(command.dueNs) <= done)) {
            m_commands.pop(command);
            apply(command);
        }
        std::uint32_t end = count;
        if (m_commands.front(command) && frameOf(command.dueNs) < frames)
            end = static_cast<std::uint32_t>(frameOf(command.dueNs));
        renderBlocks(left + done, right + done, end - done);
        done = end;
    }
}

void AudioMixer::renderBlock(float* left, float* right, std::uint32_t count) {
    // Cleared first because the voices add their output to what is there.
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    for (int i = 0; i < audioVoiceCount; ++i)
        if (m_voices[i].render(left, right, count))
            m_finished[i].store(m_voices[i].generation(), std::memory_order_release);
    ShelvingFilter::processCascade(m_bass, m_treble, left, right, count);
    m_reverb.process(left, right, count);
    if (m_masterGain != 1.0f) {
        for (std::uint32_t i = 0; i < count; ++i) {
            left[i] *= m_masterGain;
            right[i] *= m_masterGain;
        }
    }
}
