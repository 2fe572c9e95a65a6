/*
 * Forwards the library's free functions to the current AudioDeviceState; while there is none they
 * answer audioNotStarted, or an empty name. It also gathers commands: send publishes at once
 * outside a batch, but inside one it collects in a per-thread buffer, which goes out when the
 * outermost AudioCommandBatch ends.
 */
#include <algorithm>

#include "platform/audiodev/AudioDevice.hpp"
#include "platform/audiodev/AudioDeviceState.hpp"

namespace {

constexpr int batchCapacity = 64;

// The commands a thread gathers inside its AudioCommandBatch.
struct BatchBuffer {
    int depth = 0;
    int count = 0;
    std::int64_t dueNs = 0;  // of the outermost batch
    AudioCommand commands[batchCapacity];
};
// One buffer per thread, so gathering needs no lock and one thread's batch never holds back
// another's commands.
thread_local BatchBuffer batch;

int flush(AudioDeviceState& state) {
    int result = batch.count ? state.flushBatch(batch.commands, batch.count) : audioSuccess;
    batch.count = 0;
    return result;
}

}  // namespace

int AudioDeviceState::send(const AudioCommand* commands, int count) {
    if (batch.depth == 0) return publish(commands, count);
    int result = audioSuccess;
    // With 60 commands held and 8 more coming, 68 exceeds 64: the 60 go out as their own group and
    // the 8 start a new one.
    if (batch.count + count > batchCapacity)
        result = flush(*this);  // a batch this long is split; never so in the program
    const int taken = std::min(count, batchCapacity);
    std::copy(commands, commands + taken, batch.commands + batch.count);
    // Overwrites whatever time the caller set; 0 marks the command as untimed.
    for (int i = 0; i < taken; ++i) batch.commands[batch.count + i].dueNs = batch.dueNs;
    batch.count += taken;
    return result;
}

AudioCommandBatch::AudioCommandBatch() {
    ++batch.depth;
}

AudioCommandBatch::AudioCommandBatch(std::int64_t dueNs) {
    // A nested batch keeps the outer time, and a negative time counts as untimed.
    if (batch.depth++ == 0) batch.dueNs = dueNs > 0 ? dueNs : 0;
}

AudioCommandBatch::~AudioCommandBatch() {
    if (--batch.depth > 0) return;
    // With the library shut down there is nobody to send to, so the gathered commands are dropped.
    if (AudioDeviceState* state = AudioDeviceState::current()) flush(*state);
    batch.count = 0;
    batch.dueNs = 0;
}

int audioStartup() {
    return AudioDeviceState::startup();
}

int audioShutdown() {
    return AudioDeviceState::shutdown();
}

int audioSetupOutput(const AudioOutputStruct& setup) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->setupOutput(setup) : audioNotStarted;
}

int audioReserveVoices(int count) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->reserveVoices(count) : audioNotStarted;
}

int audioMasterControl(int control, int value) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->masterControl(control, value) : audioNotStarted;
}

int audioQueryMasterControl(int control, int& value) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->queryMasterControl(control, value) : audioNotStarted;
}

const char* audioOutputName() {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->outputName() : "";
}

int audioRenderOffline(float* frames, std::size_t count) {
    AudioDeviceState* state = AudioDeviceState::current();
    return state ? state->renderOffline(frames, count) : audioNotStarted;
}
