#pragma once
// One mono channel of a loaded wave: its sample descriptor and data, and the audio voice
// that plays it. A stereo wave is two of these, panned hard left and right.
//
// Threads: built, loaded and deleted on the GUI thread. The engine's timer thread switches
// the loop and reverse flags through setLoop and setReverse and calls the library's voice
// operations on voice(); the flags are atomics for that reason.

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/audiodev/AudioDevice.hpp"

// The program-wide voice counters: 32 after the library's start-up, 0 before its
// shut-down. A sound takes a voice only while freeAudioVoices is above 0.
// Threads: start-up and shut-down set them on the GUI thread; sounds take and give back
// voices on whichever thread makes or ends them (a file may be read on a worker), so both
// are atomic and taking a voice never waits.
extern std::atomic<int> reservedAudioVoices;
extern std::atomic<int> freeAudioVoices;

class IWaveSound {
  public:
    static constexpr int defaultVolume = 64;
    static constexpr int panLeft = 0;
    static constexpr int panRight = 255;
    static constexpr int panMiddle = 127;
    static constexpr int noVoiceResult = -1;
    static constexpr std::size_t textSize = 256;

    // A sound with no sample; it takes a voice when one is free.
    IWaveSound();
    // A sound loaded by the library's file load (the metronome's click), attached to its voice.
    IWaveSound(const char* file, int option);
    ~IWaveSound();
    IWaveSound(const IWaveSound&) = delete;
    IWaveSound& operator=(const IWaveSound&) = delete;

    // The library's file load: -1 when the sound already has a sample, else its result.
    int load(const char* file, int option);
    // Gives the sample's data and descriptor back to the library.
    void releaseSample();

    // Makes the sound's own descriptor for length bytes of channel data (16-bit and
    // stereo-source flags as given), copies the data in, commits it and attaches it to the
    // voice with volume 64, the pan given and the rate as frequency. False when the library
    // could not allocate the data: the sound stays silent.
    bool takeSamples(const unsigned char* data, std::uint32_t length, std::uint16_t rate,
                     std::uint16_t flags, int pan);
    // takeSamples in two steps, for a loader that writes the data in place: the
    // descriptor's data to fill (nullptr when the library could not allocate it), then
    // the commit and attach.
    unsigned char* prepareSamples(std::uint32_t length, std::uint16_t rate, std::uint16_t flags);
    void finishSamples(int pan);

    // Switch the loop (reverse) state to on: the flag and the descriptor's flag bit follow.
    // setReverse also turns the data round, whole samples at a time.
    void setLoop(bool on);
    void setReverse(bool on);

    // Sample part.
    int result() const { return m_result; }
    const char* text() const { return m_text; }
    char* textBuffer() { return m_text; }
    SampleStruct* sample() const { return m_sample; }
    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& name) { m_fileName = name; }
    int loopFlag() const { return m_loop.load(std::memory_order_relaxed); }
    int reverseFlag() const { return m_reverse.load(std::memory_order_relaxed); }
    int ownsSample() const { return m_ownsSample; }
    // Seconds of sound.
    float duration() const { return m_duration; }
    // Bytes of one frame of the wave the sound came from, all its channels: the image's
    // block-align word.
    int frameSize() const { return m_frameSize; }
    void setFrameSize(int frameSize) { m_frameSize = frameSize; }
    void setDuration(float duration) { m_duration = duration; }

    // Player part.
    int playerResult() const { return m_playerResult; }
    bool hasVoice() const { return m_hasVoice; }
    AudioVoice voice() const { return m_voice; }

    // The frame size and duration of a channel of length bytes from a wave of the given
    // bits and channels.
    static int frameSizeOf(int bitsPerSample, int channels);
    static float durationOf(std::uint32_t length, std::uint16_t rate, int bitsPerSample);

  private:
    void takeVoice();
    void setTimingFromSample();

    int m_result = 0;
    char m_text[textSize] = {};
    SampleStruct* m_sample = nullptr;
    std::string m_fileName;
    std::atomic<int> m_loop{0};     // switched by the timer thread's 'L' command too
    std::atomic<int> m_reverse{0};  // switched by the timer thread's 'R' command too
    int m_ownsSample = 1;
    float m_duration = 0.0f;
    int m_frameSize = 0;

    int m_playerResult = noVoiceResult;
    bool m_hasVoice = false;
    AudioVoice m_voice = 0;
};
