/*
 * Holds the library's single state object and links the control calls to the mixer. startup
 * creates the object and shutdown deletes it, by a count; setupOutput opens an output, provides a
 * mixer at its rate and starts the flow of frames. Changes reach the mixer as commands through
 * publish, which stages a group and releases it at once. The command lock covers publishing and
 * the swap of the output, while the offline lock keeps rendering and a forced applying of commands
 * apart.
 */
#include "platform/audiodev/AudioDeviceState.hpp"

#include <algorithm>

#include "platform/audiodev/AudioOutputChoice.hpp"
#include "platform/audiodev/OfflineOutput.hpp"
#include "platform/audiodev/SampleBuffer.hpp"
#include "platform/sound/AlsaMessageRouter.hpp"

namespace {

std::mutex libraryLock;  // start-up and shut-down
int startupCount = 0;    // guarded by libraryLock

constexpr unsigned lowestOutputRate = 8000;
constexpr std::size_t offlineChunkFrames = 1024;

}  // namespace

std::atomic<AudioDeviceState*> AudioDeviceState::s_current{nullptr};

AudioDeviceState::AudioDeviceState() = default;

// The output stops first, so that nothing is rendering when the mixer goes. The mixer then gives
// up its voices' references before the library releases its own.
AudioDeviceState::~AudioDeviceState() {
    closeOutput();
    m_mixerOwner.reset();  // releases what its voices held
    for (auto& entry : m_buffers) entry.second->release();
    for (SampleStruct* sample : m_loadedDescriptors) delete sample;
}

int AudioDeviceState::startup() {
    std::lock_guard<std::mutex> guard(libraryLock);
    // Only the call that finds the count at 0 creates the state. After two start-ups, one
    // shut-down leaves it standing and the second deletes it.
    if (startupCount++ == 0) {
        alsaRouteMessages();
        s_current.store(new AudioDeviceState, std::memory_order_release);
    }
    return audioSuccess;
}

int AudioDeviceState::shutdown() {
    std::lock_guard<std::mutex> guard(libraryLock);
    if (startupCount == 0) return audioNotStarted;
    if (--startupCount == 0) {
        // The exchange clears the shared pointer before the destructor starts, so a later load
        // finds null and not a state being torn down.
        delete s_current.exchange(nullptr, std::memory_order_acq_rel);
    }
    return audioSuccess;
}

void AudioDeviceState::closeOutput() {
    // The mixer thread works on a reference to the output, so it is stopped and destroyed before
    // the output is closed.
    if (m_thread) m_thread->stop();
    m_thread.reset();
    if (m_output) m_output->close();
    std::lock_guard<std::mutex> commands(m_commandLock);  // publish looks at the output
    m_output.reset();
    m_offline = false;
}

int AudioDeviceState::setupOutput(const AudioOutputStruct& setup) {
    if (setup.device != audioDefaultDevice) return audioInvalidParameter;
    if (setup.format != audioFormat16BitStereo || setup.rate < lowestOutputRate)
        return audioFormatNotSupported;
    std::lock_guard<std::mutex> guard(m_controlLock);
    bool voicesOpen =
        std::any_of(std::begin(m_voices), std::end(m_voices),
                    [](const VoiceControl& voice) { return voice.handle.load() != 0; });
    // This compares the rates asked for, before anything is closed, so a refusal here leaves the
    // running output as it was.
    if (m_mixerOwner && m_setupRate != setup.rate && voicesOpen)
        return audioInvalidParameter;  // open voices keep the rate they were set up for
    // From here the earlier output is gone: a failure below leaves the library without one, though
    // an existing mixer stays.
    closeOutput();
    int result = audioSuccess;
    std::unique_ptr<AudioOutput> output = openChosenAudioOutput(setup.rate, result);
    if (!output) return result;
    // The mixer runs at the device's rate (a JACK server's may differ from the one asked).
    unsigned mixRate = output->actualRate(setup.rate);
    // Compares the rates really in use. With 44100 asked for both times, a server that ran at
    // 48000 and now runs at 44100 passes the first test but is refused here if voices are open.
    if (m_mixerOwner && m_mixerOwner->rate() != mixRate && voicesOpen) {
        output->close();
        audioSetFailureDetail(audioFormatNotSupported,
                              "the sound server changed its rate under open voices");
        return audioFormatNotSupported;
    }
    if (!m_mixerOwner || m_mixerOwner->rate() != mixRate) {
        // While the mixer is replaced the shared pointer is null, and a publish that loads it then
        // returns audioWrongOutput. The new mixer is stored only after it has its master values.
        m_mixer.store(nullptr, std::memory_order_release);
        m_mixerOwner = std::make_unique<AudioMixer>(mixRate);
        stageMasterValues(*m_mixerOwner);
        m_mixer.store(m_mixerOwner.get(), std::memory_order_release);
    }
    m_setupRate = setup.rate;
    {
        // publish reads both members under this lock, so the output and its offline flag change
        // together.
        std::lock_guard<std::mutex> commands(m_commandLock);
        m_output = std::move(output);
        m_offline = dynamic_cast<OfflineOutput*>(m_output.get()) != nullptr;
    }
    // An output that pulls frames calls for them itself and needs only the source; any other is
    // fed by a mixer thread.
    if (m_output->pullsFrames()) {
        m_output->attachSource(m_mixerOwner.get());
    } else {
        m_thread = std::make_unique<AudioMixerThread>(*m_mixerOwner, *m_output);
        m_thread->start();
    }
    return audioSuccess;
}

int AudioDeviceState::reserveVoices(int count) {
    if (count < 0) return audioInvalidParameter;
    if (count > audioMaximumVoices) return audioTooManyVoices;
    m_reserved.store(count, std::memory_order_release);
    return audioSuccess;
}

namespace {
AudioCommand masterCommand(int control, int value) {
    AudioCommand command;
    command.kind = AudioCommand::master;
    command.control = static_cast<std::uint32_t>(control);
    command.value = static_cast<std::uint32_t>(value);
    return command;
}
}  // namespace

int AudioDeviceState::masterControl(int control, int value) {
    const int slot = masterSlot(control);
    if (slot < 0 || value < 0 || value > masterValueMaximum) return audioInvalidParameter;
    AudioCommand command = masterCommand(control, value);
    int result = send(&command, 1);
    // The value is kept only once the command was accepted, so a refused change does not show up
    // in queries or in the next mixer.
    if (result == audioSuccess) m_masterValues[slot].store(value, std::memory_order_relaxed);
    return result;
}

int AudioDeviceState::queryMasterControl(int control, int& value) const {
    const int slot = masterSlot(control);
    if (slot < 0) return audioInvalidParameter;
    value = m_masterValues[slot].load(std::memory_order_relaxed);
    return audioSuccess;
}

// A new mixer starts neutral; before anything renders it takes the values in force.
void AudioDeviceState::stageMasterValues(AudioMixer& mixer) const {
    for (AudioMasterControl control : masterControls) {
        int value = 0;
        queryMasterControl(control, value);
        mixer.stage(masterCommand(control, value));
    }
    // One publish after the loop hands over all the values together.
    mixer.publish();
}

const char* AudioDeviceState::outputName() const {
    return m_output ? m_output->name() : "";
}

int AudioDeviceState::renderOffline(float* frames, std::size_t count) {
    if (!frames) return audioInvalidParameter;
    auto* offline = dynamic_cast<OfflineOutput*>(m_output.get());
    // Needs an offline output with a mixer attached; any other output, or none, is refused.
    if (!offline || !offline->source()) return audioWrongOutput;
    std::lock_guard<std::mutex> guard(m_offlineLock);
    float left[offlineChunkFrames];
    float right[offlineChunkFrames];
    for (std::size_t done = 0; done < count;) {
        // 2500 frames are rendered as 1024, 1024 and 452, so the stack buffers keep a fixed size.
        std::size_t chunk = std::min(offlineChunkFrames, count - done);
        offline->source()->renderFrames(left, right, static_cast<std::uint32_t>(chunk));
        for (std::size_t i = 0; i < chunk; ++i) {
            // Frame n goes to elements 2n and 2n + 1, so the caller's array must hold twice count
            // floats.
            frames[2 * (done + i)] = left[i];
            frames[2 * (done + i) + 1] = right[i];
        }
        done += chunk;
    }
    return audioSuccess;
}

int AudioDeviceState::publish(const AudioCommand* commands, int count) {
    AudioMixer* mixer = m_mixer.load(std::memory_order_acquire);
    if (!mixer) return audioWrongOutput;
    std::lock_guard<std::mutex> guard(m_commandLock);
    mixer->collectReturns();
    // On a reported loss the group is dropped. Its buffer references would have passed to the
    // mixer, so they are released here instead.
    if (m_output && m_output->takeLossReport()) {
        for (int i = 0; i < count; ++i)
            if (commands[i].buffer) commands[i].buffer->release();
        return audioOutputLost;
    }
    if (mixer->freeCommandSlots() < static_cast<std::size_t>(count) && m_offline) {
        // Nobody has pulled frames for a long while: apply what waits, as a render would.
        std::lock_guard<std::mutex> offline(m_offlineLock);
        mixer->applyPendingCommands();
    }
    // Checked again after the possible emptying. A group goes in whole or not at all: 4 commands
    // with 3 free slots are all refused, and their buffers released.
    if (mixer->freeCommandSlots() < static_cast<std::size_t>(count)) {
        for (int i = 0; i < count; ++i)
            if (commands[i].buffer) commands[i].buffer->release();
        return audioCommandQueueFull;
    }
    // Staging cannot run out of room after the check above; the single publish then shows the
    // mixer the whole group at once.
    for (int i = 0; i < count; ++i) mixer->stage(commands[i]);
    mixer->publish();
    return audioSuccess;
}
