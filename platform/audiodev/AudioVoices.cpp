/*
 * Runs the control side of the voices. A call that changes an open voice checks its handle and
 * sends an AudioCommand to the mixer, while whatever has to be read back later is kept in the
 * slot's VoiceControl. The getters answer from there, so they give the last value asked for,
 * whether or not the mixer has applied it yet. A voice is opened, given a sample by attach and
 * then played; play without a sample fails. openVoice, closeVoice and attach hold m_controlLock,
 * and the other calls work through atomics.
 */
#include <algorithm>

#include "platform/audiodev/AudioDevice.hpp"
#include "platform/audiodev/AudioDeviceState.hpp"
#include "platform/audiodev/SampleBuffer.hpp"
#include "platform/audiodev/VoiceGains.hpp"

namespace {

// The low bits of a handle are the slot and the rest a serial number: slot 5 with serial 1 is 1 <<
// 5 | 5 = 37.
constexpr int voiceIndexBits = 5;  // 32 voices
constexpr AudioVoice voiceIndexMask = (1u << voiceIndexBits) - 1;

}  // namespace

// The mask keeps the index within 0-31 whatever number comes in. A closed slot holds 0 and a
// reopened one a handle with a new serial, so an old handle gives -1 instead of reaching the
// slot's next owner.
int AudioDeviceState::voiceIndex(AudioVoice voice) const {
    int index = static_cast<int>(voice & voiceIndexMask);
    if (voice == 0 || m_voices[index].handle.load(std::memory_order_acquire) != voice) return -1;
    return index;
}

// Stamps the command with the slot and the handle it holds at this moment. MixerVoice::apply
// compares that handle with its own and ignores a command that does not match.
int AudioDeviceState::sendToVoice(int index, AudioCommand command) {
    command.voice = static_cast<std::uint8_t>(index);
    command.handle = m_voices[index].handle.load(std::memory_order_acquire);
    return send(&command, 1);
}

// Loop points in frames from the descriptor's bytes; a range that does not fit loops the
// whole sample.
void AudioDeviceState::fillLoop(const SampleStruct& sample, int index,
                                AudioCommand& command) const {
    std::uint32_t frames = m_voices[index].frames.load(std::memory_order_acquire);
    std::uint32_t width = m_voices[index].wide.load(std::memory_order_acquire) ? 2 : 1;
    std::uint32_t start = sample.loopStart / width;
    std::uint32_t end = sample.loopEnd / width;
    // The two ends are mended one by one. For 16-bit data of 1000 frames, loopStart 400 and
    // loopEnd 2400 become frames 200 and 1200; the end is cut to 1000 and the start stays at 200.
    if (end == 0 || end > frames) end = frames;
    if (start >= end) start = 0;
    command.loop = (sample.flags & sampleFlagLoop) != 0 && frames > 0;
    command.loopStart = start;
    command.loopEnd = end;
}

int AudioDeviceState::openVoice(AudioVoice& voice) {
    if (!m_mixer.load(std::memory_order_acquire)) return audioWrongOutput;
    std::lock_guard<std::mutex> guard(m_controlLock);
    int reserved = m_reserved.load(std::memory_order_acquire);
    for (int index = 0; index < reserved; ++index) {
        VoiceControl& control = m_voices[index];
        if (control.handle.load(std::memory_order_acquire) != 0) continue;
        // Serial 0 is skipped, since with slot 0 it would make handle 0, which stands for no
        // voice. The limit is what fits in the 27 bits above the index.
        if (++m_serial >= (1u << (32 - voiceIndexBits))) m_serial = 1;
        AudioVoice handle = (m_serial << voiceIndexBits) | static_cast<AudioVoice>(index);
        AudioCommand command;
        command.kind = AudioCommand::open;
        command.voice = static_cast<std::uint8_t>(index);
        command.handle = handle;
        // Sent before anything is stored: when the send fails, the slot stays free and the
        // caller's handle is unchanged.
        if (int result = send(&command, 1)) return result;
        control.volume.store(voiceVolumeMaximum);
        control.pan.store(voicePanMiddle);
        control.frequency.store(0);
        control.frequencySet.store(false);
        control.playRequested.store(false);
        control.sample.store(nullptr);
        control.frames.store(0);
        control.wide.store(false);
        // Stored last and with release, so that a thread which finds this handle valid also sees
        // the fields reset above.
        control.handle.store(handle, std::memory_order_release);
        voice = handle;
        return audioSuccess;
    }
    return audioNoFreeVoice;
}

int AudioDeviceState::closeVoice(AudioVoice voice) {
    std::lock_guard<std::mutex> guard(m_controlLock);
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    AudioCommand command;
    command.kind = AudioCommand::close;
    // The slot must still hold its handle here, because sendToVoice copies it into the command.
    // The slot is freed afterwards whatever the send returned, and the caller gets that result.
    int result = sendToVoice(index, command);
    VoiceControl& control = m_voices[index];
    control.handle.store(0, std::memory_order_release);
    control.playRequested.store(false);
    control.sample.store(nullptr);
    return result;
}

int AudioDeviceState::attach(AudioVoice voice, SampleStruct* sample) {
    std::lock_guard<std::mutex> guard(m_controlLock);
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    if (!sample) return audioInvalidParameter;
    SampleBuffer* buffer = registeredBuffer(sample);
    // A sample edited down to nothing holds no data: the voice lets its old data go and
    // has nothing to play, rather than playing on what was deleted.
    const bool emptied = !buffer && !sample->data && sample->length == 0;
    if (!buffer && !emptied) return audioDataNotAllocated;
    VoiceControl& control = m_voices[index];
    bool wide = (sample->flags & sampleFlag16Bit) != 0;
    // In bytes and not beyond the buffer, even if the program has raised the length since: 5000 on
    // a buffer of 4000 gives 4000, which is 2000 frames of 16 bits.
    std::uint32_t length =
        buffer ? static_cast<std::uint32_t>(std::min<std::size_t>(sample->length, buffer->size()))
               : 0;
    // frames and wide have to be stored before fillLoop below, which reads both to turn the loop
    // points into frames.
    control.frames.store(wide ? length / 2 : length, std::memory_order_release);
    control.wide.store(wide, std::memory_order_release);
    control.sample.store(sample, std::memory_order_release);

    AudioCommand commands[2];
    commands[0].kind = AudioCommand::attach;
    commands[0].wide = wide;
    commands[0].frames = control.frames.load();
    fillLoop(*sample, index, commands[0]);
    int count = 1;
    // The first sample with a rate sets the voice's frequency; once set, here or by setFrequency,
    // later samples leave it alone. A 22050 Hz sample attached after one of 44100 Hz therefore
    // plays at 44100, twice as fast.
    if (!control.frequencySet.load() && sample->rate > 0) {
        control.frequency.store(sample->rate);
        control.frequencySet.store(true);
        commands[1].kind = AudioCommand::setFrequency;
        commands[1].value = sample->rate;
        count = 2;
    }
    // Stamped here rather than by sendToVoice, so that both commands go out in one send, the
    // attach ahead of the frequency.
    for (int i = 0; i < count; ++i) {
        commands[i].voice = static_cast<std::uint8_t>(index);
        commands[i].handle = voice;
    }
    // The voice's reference is taken before the send, since the mixer may pick the command up at
    // once. It keeps the bytes alive when the descriptor's data is released during play.
    if (buffer) buffer->retain();
    commands[0].buffer = buffer;
    return send(commands, count);
}

int AudioDeviceState::play(AudioVoice voice) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    VoiceControl& control = m_voices[index];
    SampleStruct* sample = control.sample.load(std::memory_order_acquire);
    if (!sample) return audioDataNotAllocated;
    AudioCommand command;
    command.kind = AudioCommand::play;
    // The loop is read from the descriptor again, so changes the program made to it since attach
    // count from this play on.
    fillLoop(*sample, index, command);
    // Plays are numbered so that the end of an earlier one is not taken for the end of this one:
    // play 4 counts as running while the mixer still reports 3 as finished.
    command.generation = control.playGeneration.fetch_add(1, std::memory_order_acq_rel) + 1;
    control.playRequested.store(true, std::memory_order_release);
    return sendToVoice(index, command);
}

int AudioDeviceState::stop(AudioVoice voice) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    // queryState gives 0 from here on without waiting for the mixer. The mixer keeps the position,
    // so a later play goes on from where this one stopped.
    m_voices[index].playRequested.store(false, std::memory_order_release);
    AudioCommand command;
    command.kind = AudioCommand::stop;
    return sendToVoice(index, command);
}

int AudioDeviceState::setPosition(AudioVoice voice, std::uint32_t position) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    AudioCommand command;
    command.kind = AudioCommand::setPosition;
    // In frames, not bytes. The mixer limits it to the length of the sample it holds when the
    // command arrives.
    command.value = position;
    return sendToVoice(index, command);
}

int AudioDeviceState::queryState(AudioVoice voice, int& state) {
    int index = voiceIndex(voice);
    AudioMixer* mixer = m_mixer.load(std::memory_order_acquire);
    if (index < 0 || !mixer) return audioInvalidVoice;
    const VoiceControl& control = m_voices[index];
    // playRequested tells only of stop and close; a sample that ran out is recognised by its
    // generation.
    bool ended =
        mixer->finishedGeneration(index) == control.playGeneration.load(std::memory_order_acquire);
    state = control.playRequested.load(std::memory_order_acquire) && !ended ? 1 : 0;
    return audioSuccess;
}

int AudioDeviceState::setVolume(AudioVoice voice, int volume) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    if (volume < 0 || volume > voiceVolumeMaximum) return audioInvalidParameter;
    // Kept for getVolume; the mixer gets the value through the command. A value out of range is
    // refused above rather than clamped, and the old volume stays.
    m_voices[index].volume.store(volume);
    AudioCommand command;
    command.kind = AudioCommand::setVolume;
    command.value = static_cast<std::uint32_t>(volume);
    return sendToVoice(index, command);
}

int AudioDeviceState::getVolume(AudioVoice voice, int& volume) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    volume = m_voices[index].volume.load();
    return audioSuccess;
}

int AudioDeviceState::setPan(AudioVoice voice, int pan) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    if (pan < 0 || pan > voicePanMaximum) return audioInvalidParameter;
    // Pan runs from 0 to voicePanMaximum; a newly opened voice stands at voicePanMiddle.
    m_voices[index].pan.store(pan);
    AudioCommand command;
    command.kind = AudioCommand::setPan;
    command.value = static_cast<std::uint32_t>(pan);
    return sendToVoice(index, command);
}

int AudioDeviceState::getPan(AudioVoice voice, int& pan) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    pan = m_voices[index].pan.load();
    return audioSuccess;
}

int AudioDeviceState::setFrequency(AudioVoice voice, std::uint32_t hertz) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    // With frequencySet true, attach no longer takes over a sample's rate. 0 is accepted: the
    // voice's step becomes 0, so it stands still and adds no sound, yet still counts as playing.
    m_voices[index].frequency.store(hertz);
    m_voices[index].frequencySet.store(true);
    AudioCommand command;
    command.kind = AudioCommand::setFrequency;
    command.value = hertz;
    return sendToVoice(index, command);
}

int AudioDeviceState::getFrequency(AudioVoice voice, std::uint32_t& hertz) {
    int index = voiceIndex(voice);
    if (index < 0) return audioInvalidVoice;
    // 0 until a sample with a rate has been attached or a frequency set.
    hertz = m_voices[index].frequency.load();
    return audioSuccess;
}

// Expands to a whole function body, return and semicolon included. Commas within the call's own
// parentheses do not split the macro argument.
#define KESTRUNE_AUDIO_CALL(call)                          \
    AudioDeviceState* state = AudioDeviceState::current(); \
    return state ? state->call : audioNotStarted;

int audioOpenVoice(AudioVoice& voice) {
    KESTRUNE_AUDIO_CALL(openVoice(voice))
}
int audioCloseVoice(AudioVoice voice) {
    KESTRUNE_AUDIO_CALL(closeVoice(voice))
}
int audioAttach(AudioVoice voice, SampleStruct* sample) {
    KESTRUNE_AUDIO_CALL(attach(voice, sample))
}
int audioPlay(AudioVoice voice) {
    KESTRUNE_AUDIO_CALL(play(voice))
}
int audioStop(AudioVoice voice) {
    KESTRUNE_AUDIO_CALL(stop(voice))
}
int audioSetPosition(AudioVoice voice, std::uint32_t position) {
    KESTRUNE_AUDIO_CALL(setPosition(voice, position))
}
// The parameter is state_ because the macro declares a local named state, which could not share
// its name with a parameter.
int audioQueryState(AudioVoice voice, int& state_) {
    KESTRUNE_AUDIO_CALL(queryState(voice, state_))
}
int audioSetVolume(AudioVoice voice, int volume) {
    KESTRUNE_AUDIO_CALL(setVolume(voice, volume))
}
int audioGetVolume(AudioVoice voice, int& volume) {
    KESTRUNE_AUDIO_CALL(getVolume(voice, volume))
}
int audioSetPan(AudioVoice voice, int pan) {
    KESTRUNE_AUDIO_CALL(setPan(voice, pan))
}
int audioGetPan(AudioVoice voice, int& pan) {
    KESTRUNE_AUDIO_CALL(getPan(voice, pan))
}
int audioSetFrequency(AudioVoice voice, std::uint32_t hertz) {
    KESTRUNE_AUDIO_CALL(setFrequency(voice, hertz))
}
int audioGetFrequency(AudioVoice voice, std::uint32_t& hertz) {
    KESTRUNE_AUDIO_CALL(getFrequency(voice, hertz))
}
