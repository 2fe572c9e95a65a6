#pragma once
// The library's state between the first start-up and the last shut-down: the sample
// registry, the control side of the 32 voices, the mixer, the output and its thread.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/audiodev/AudioCommand.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/audiodev/AudioMixer.hpp"
#include "platform/audiodev/AudioMixerThread.hpp"
#include "platform/audiodev/AudioOutput.hpp"

class SampleBuffer;

// The control side of one voice. Written by the control threads (GUI and timer), read by
// any of them; the mixer never touches these.
struct VoiceControl {
    std::atomic<AudioVoice> handle{0};
    std::atomic<int> volume{64};
    std::atomic<int> pan{128};
    std::atomic<std::uint32_t> frequency{0};
    std::atomic<bool> frequencySet{false};
    std::atomic<std::uint32_t> playGeneration{0};
    std::atomic<bool> playRequested{false};
    std::atomic<SampleStruct*> sample{nullptr};  // the attached descriptor (the program's memory)
    std::atomic<std::uint32_t> frames{0};        // of the attached data
    std::atomic<bool> wide{false};
};

class AudioDeviceState {
  public:
    AudioDeviceState();
    ~AudioDeviceState();

    // The state while the library stands, else nullptr. The program shuts the library down
    // only after the threads that call it have stopped.
    static AudioDeviceState* current() { return s_current.load(std::memory_order_acquire); }
    static int startup();
    static int shutdown();

    // Library.
    int setupOutput(const AudioOutputStruct& setup);
    int reserveVoices(int count);
    int masterControl(int control, int value);
    int queryMasterControl(int control, int& value) const;
    const char* outputName() const;
    int renderOffline(float* frames, std::size_t count);

    // Samples.
    int loadFile(const char* path, SampleStruct*& sample);
    int releaseDescriptor(SampleStruct* sample);
    int allocateData(SampleStruct* sample);
    int commitData(SampleStruct* sample, std::uint32_t offset, std::uint32_t length);
    int releaseData(SampleStruct* sample);

    // Voices.
    int openVoice(AudioVoice& voice);
    int closeVoice(AudioVoice voice);
    int attach(AudioVoice voice, SampleStruct* sample);
    int play(AudioVoice voice);
    int stop(AudioVoice voice);
    int setPosition(AudioVoice voice, std::uint32_t position);
    int queryState(AudioVoice voice, int& state);
    int setVolume(AudioVoice voice, int volume);
    int getVolume(AudioVoice voice, int& volume);
    int setPan(AudioVoice voice, int pan);
    int getPan(AudioVoice voice, int& pan);
    int setFrequency(AudioVoice voice, std::uint32_t hertz);
    int getFrequency(AudioVoice voice, std::uint32_t& hertz);

    // Hands commands to the mixer as one group; a thread inside an AudioCommandBatch
    // gathers them until the batch ends.
    int send(const AudioCommand* commands, int count);
    int flushBatch(const AudioCommand* commands, int count) { return publish(commands, count); }

  private:
    int publish(const AudioCommand* commands, int count);
    int voiceIndex(AudioVoice voice) const;
    int sendToVoice(int index, AudioCommand command);
    SampleBuffer* registeredBuffer(const SampleStruct* sample) const;
    void dropData(SampleStruct* sample);
    void closeOutput();
    void fillLoop(const SampleStruct& sample, int index, AudioCommand& command) const;
    void stageMasterValues(AudioMixer& mixer) const;

    static std::atomic<AudioDeviceState*> s_current;

    std::mutex m_controlLock;  // GUI-side operations: registry, voice open/close/attach, output
    std::map<const unsigned char*, SampleBuffer*> m_buffers;  // guarded by m_controlLock
    std::set<SampleStruct*> m_loadedDescriptors;              // guarded by m_controlLock
    std::uint32_t m_serial = 0;                               // guarded by m_controlLock
    std::atomic<int> m_reserved{0};
    unsigned m_setupRate = 0;  // guarded by m_controlLock: the rate the program asked for

    std::mutex m_commandLock;  // producers of the command ring; the mixer never takes it
    std::mutex m_offlineLock;  // offline output: rendering, or draining a full ring
    std::atomic<AudioMixer*> m_mixer{nullptr};  // set while no voice runs; owned by m_mixerOwner
    std::unique_ptr<AudioMixer> m_mixerOwner;
    std::unique_ptr<AudioOutput> m_output;  // replaced under m_controlLock and m_commandLock
    bool m_offline = false;                 // the output is offline: written with m_output
    std::unique_ptr<AudioMixerThread> m_thread;
    VoiceControl m_voices[audioMaximumVoices];
    // The master values in force, by masterSlot; written by the control thread, read by any.
    std::atomic<int> m_masterValues[masterControlCount] = {
        masterNeutralValues[0], masterNeutralValues[1], masterNeutralValues[2],
        masterNeutralValues[3]};
};
