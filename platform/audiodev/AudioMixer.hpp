#pragma once
// The mixer: 32 voices resampled to the output rate and summed, then bass, treble, reverb
// and master volume. Control threads hand it commands through a lock-free ring and it hands
// the sample buffers it lets go of back through a second ring, so the renderer never waits
// on a lock and never frees memory.

#include <atomic>
#include <cstdint>

#include "platform/audiodev/AudioCommand.hpp"
#include "platform/audiodev/AudioFrameSource.hpp"
#include "platform/audiodev/MixerVoice.hpp"
#include "platform/audiodev/Reverb.hpp"
#include "platform/audiodev/ShelvingFilter.hpp"
#include "platform/base/SpscRing.hpp"

constexpr int audioVoiceCount = 32;

class AudioMixer : public AudioFrameSource {
  public:
    explicit AudioMixer(unsigned rate);
    // Call when nothing renders any more: every buffer still held is released.
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    unsigned rate() const { return m_rate; }

    // Control side, one thread at a time (the library's command lock): stage commands, then
    // publish them together; the renderer takes a published group before the same frame.
    bool stage(const AudioCommand& command) { return m_commands.stage(command); }
    void publish() { m_commands.publish(); }
    std::size_t freeCommandSlots() const { return m_commands.freeSlots(); }
    // Releases the buffers that the renderer handed back.
    void collectReturns();

    // Renderer side. A timed command group waits at the ring's head for its frame, or,
    // rendered without times, for its time on the steady clock.
    void renderFrames(float* left, float* right, std::uint32_t count) override;
    void renderFramesAt(float* left, float* right, std::uint32_t count, std::int64_t firstFrameNs,
                        std::int64_t spanNs) override;
    void applyPendingCommands();

    // Any thread: the number of the last play of a voice that ended (on its own, or by close).
    std::uint32_t finishedGeneration(int voice) const {
        return m_finished[voice].load(std::memory_order_acquire);
    }

  private:
    void apply(const AudioCommand& command);
    void applyMaster(std::uint32_t control, std::uint32_t value);
    void handBack(SampleBuffer* buffer);
    void renderBlock(float* left, float* right, std::uint32_t count);
    void renderBlocks(float* left, float* right, std::uint32_t count);
    void applyCommandsDueBy(std::int64_t timeNs);

    unsigned m_rate;
    MixerVoice m_voices[audioVoiceCount];
    std::atomic<std::uint32_t> m_finished[audioVoiceCount];  // written by the renderer only
    SpscRing<AudioCommand> m_commands{4096};
    SpscRing<SampleBuffer*> m_returns{8192};
    ShelvingFilter m_bass;
    ShelvingFilter m_treble;
    Reverb m_reverb;
    float m_masterGain;
};
