#pragma once
// The library's real-time thread for pushed outputs: renders a block, converts it to 16-bit
// and writes it, until asked to stop. Tries SCHED_FIFO and falls back to normal priority.

#include <atomic>
#include <cstdint>
#include <thread>

class AudioFrameSource;
class AudioOutput;

class AudioMixerThread {
  public:
    AudioMixerThread(AudioFrameSource& source, AudioOutput& output);
    ~AudioMixerThread() { stop(); }
    AudioMixerThread(const AudioMixerThread&) = delete;
    AudioMixerThread& operator=(const AudioMixerThread&) = delete;

    void start();
    void stop();

  private:
    void run();

    AudioFrameSource& m_source;
    AudioOutput& m_output;
    std::thread m_thread;
    std::atomic<bool> m_stopRequested{
        false};  // set by the control thread, read by the mixer thread
};

// Full scale +-1 to 16-bit, clipped.
void convertToPcm16(const float* left, const float* right, std::int16_t* interleaved,
                    std::uint32_t count);
