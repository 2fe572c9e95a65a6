#pragma once
// The audio device library: samples played on up to 32 mono voices, mixed to a 16-bit
// stereo output. Every operation returns an AudioResult, 0 for success.
//
// Threads: play, stop, set position, the volume/pan/frequency setters and getters and the
// state query may be called from the engine's timer thread; they never wait on a lock that
// the mixer holds (the mixer holds none). The other operations belong to one control thread
// at a time (the GUI thread).

#include <cstddef>
#include <cstdint>

#include "platform/audiodev/AudioResults.hpp"
#include "platform/audiodev/MasterSettings.hpp"
#include "platform/audiodev/SampleStruct.hpp"

// A voice handle; 0 never names a voice.
using AudioVoice = std::uint32_t;

// The record of the output set-up: the program passes {0xFFFF, 257, 44100}.
struct AudioOutputStruct {
    std::uint32_t device;  // audioDefaultDevice
    std::uint16_t format;  // sample flag bits: 16-bit (0x0001) and stereo (0x0100)
    std::uint16_t rate;    // Hz
};
static_assert(sizeof(AudioOutputStruct) == 8);

constexpr std::uint32_t audioDefaultDevice = 0xFFFF;
constexpr std::uint16_t audioFormat16BitStereo = sampleFlag16Bit | sampleFlagStereo;
constexpr std::uint16_t audioOutputRate = 44100;
constexpr int audioMaximumVoices = 32;

// Library. Start-up and shut-down nest: the library stands from the first start-up to the
// shut-down that matches it (the program calls each twice).
int audioStartup();
int audioShutdown();
// Opens the output that KESTRUNE_AUDIO chooses (AudioOutputChoice.hpp) and starts mixing.
int audioSetupOutput(const AudioOutputStruct& setup);
// Voices 1 to count may be opened (at most 32).
int audioReserveVoices(int count);
// At most size - 1 characters and a terminator.
int audioResultText(int code, char* buffer, int size);
// An AudioMasterControl and a value 0-255 (MasterSettings.hpp gives their meaning). The
// library keeps the value it took; a new output set-up starts with the values kept.
int audioMasterControl(int control, int value);
// The value in force of a master control: the last one set, else its neutral value. Any
// thread.
int audioQueryMasterControl(int control, int& value);

// Samples. audioLoadFile makes a descriptor and its data (a stereo file mixed down to one
// channel, 8-bit data made signed); audioReleaseDescriptor gives both back. Data from
// audioAllocateData is zeroed; once the program has written it, audioCommitData hands the
// range to the device. Released data stays readable for any voice still playing it.
int audioLoadFile(const char* path, SampleStruct*& sample, int option);
int audioReleaseDescriptor(SampleStruct* sample);
int audioAllocateData(SampleStruct* sample);
int audioCommitData(SampleStruct* sample, std::uint32_t offset, std::uint32_t length);
int audioReleaseData(SampleStruct* sample);
// Test hook: after skip more allocations succeed, the next count fail as if memory were
// short. Any thread.
void audioFailNextAllocations(int count, int skip = 0);

// Voices. A new voice has volume 64, pan 128 and frequency 0; its first attach sets the
// frequency to the sample's rate unless it was set before. Attach takes the descriptor's
// length, 16-bit and loop flags and loop points (bytes) and keeps the play position; play
// reads the loop flag and points again, so a loop switched since is heard. Positions count
// samples. A voice that plays to its end stops and starts over at the next play. A
// descriptor of length 0 without data may be attached too: the voice then plays nothing.
int audioOpenVoice(AudioVoice& voice);
int audioCloseVoice(AudioVoice voice);
int audioAttach(AudioVoice voice, SampleStruct* sample);
int audioPlay(AudioVoice voice);
int audioStop(AudioVoice voice);
int audioSetPosition(AudioVoice voice, std::uint32_t position);
// 1 while playing, 0 when not.
int audioQueryState(AudioVoice voice, int& state);
int audioSetVolume(AudioVoice voice, int volume);  // 0-64
int audioGetVolume(AudioVoice voice, int& volume);
int audioSetPan(AudioVoice voice, int pan);  // 0 left - 255 right
int audioGetPan(AudioVoice voice, int& pan);
int audioSetFrequency(AudioVoice voice, std::uint32_t hertz);
int audioGetFrequency(AudioVoice voice, std::uint32_t& hertz);

// The commands a thread gives while one of these lives reach the mixer together, so voices
// started in one batch start on the same frame (the two sides of a stereo wave).
// A batch given a time (steady clock, nanoseconds since its epoch) takes effect on the
// frame of that time where the output knows its frames' times (JACK), else at the first
// frame rendered after it; commands given later wait behind it.
class AudioCommandBatch {
  public:
    AudioCommandBatch();
    explicit AudioCommandBatch(std::int64_t dueNs);
    ~AudioCommandBatch();
    AudioCommandBatch(const AudioCommandBatch&) = delete;
    AudioCommandBatch& operator=(const AudioCommandBatch&) = delete;
};

// The output set up: "null", "offline", "alsa", "jack", or "" before the set-up.
const char* audioOutputName();
// Offline output only: renders the next frames, interleaved left/right, full scale +-1.
int audioRenderOffline(float* frames, std::size_t count);
