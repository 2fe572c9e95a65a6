/*
 * Carries out one editor command from check to finish. runWaveCommand makes a fresh buffer from
 * the wave, operate picks the action by command id, and the buffer is stored only when operate
 * returns true. A false is no error: it covers Copy, a cancelled dialog, a selection out of range
 * and an unknown id, and the wave's samples then stay as they are. Between calls only the caller's
 * clipboard carries anything over, filled by Copy and Cut and read by Paste.
 */
#include "audio/WaveEditorCommands.hpp"

#include <cstdio>

#include "audio/WaveEditCommands.hpp"
#include "audio/WaveEditorConstants.hpp"
#include "audio/WaveEffects.hpp"
#include "audio/WaveGenerators.hpp"

namespace {

using ChannelEffect = void (*)(WaveSamples&, long long, long long);

// Runs the effect on each channel when the selection passes the range check.
template <typename Effect>
bool onEachChannel(IWaveEditBuffer& buffer, const WaveCommandInput& input, Effect effect) {
    // The range is tested once, against the left channel before any effect runs, since an effect
    // gets the sequence by reference and may resize it.
    if (!selectionInWave(input.start, input.end, buffer.left.size())) return false;
    effect(buffer.left);
    if (buffer.isStereo()) effect(buffer.right);
    return true;
}

bool runDelay(IWaveEditBuffer& buffer, const WaveCommandInput& input,
              const DelayParameters& parameters) {
    // Read once, so that both channels are worked on with the same rate even if the voice's
    // frequency changes meanwhile.
    const std::uint32_t rate = buffer.playbackRate();
    return onEachChannel(buffer, input, [&](WaveSamples& channel) {
        delayEffect(channel, rate, input.start, input.end, parameters);
    });
}

using Generator = void (*)(WaveSamples&, std::uint32_t, long long, long long, double, double);

bool runGenerator(IWaveEditBuffer& buffer, const WaveCommandInput& input, Generator generator) {
    // A cancelled dialog ends here, before its frequencies are used.
    if (!input.accepted) return false;
    const std::uint32_t rate = buffer.playbackRate();
    return onEachChannel(buffer, input, [&](WaveSamples& channel) {
        generator(channel, rate, input.start, input.end, input.startHz, input.endHz);
    });
}

// Fits functions that take a channel and a range to the one-argument form onEachChannel calls.
bool runEffect(IWaveEditBuffer& buffer, const WaveCommandInput& input, ChannelEffect effect) {
    return onEachChannel(buffer, input,
                         [&](WaveSamples& channel) { effect(channel, input.start, input.end); });
}

// The operation of the command: true when the buffer changed and is to be stored.
bool operate(IWaveEditBuffer& buffer, const WaveCommandInput& input, WaveSamples& clipboard) {
    switch (input.id) {
        case kWaveCopyCommand:
            copySelection(buffer, input.start, input.end, clipboard);
            // Only the clipboard changed, so there is nothing to store.
            return false;
        case kWaveCutCommand:
            return cutSelection(buffer, input.start, input.end, clipboard);
        case kWaveDeleteCommand:
            return deleteSelection(buffer, input.start, input.end);
        case kWavePasteCommand:
            pasteClipboard(buffer, clipboard, input.position);
            // Paste needs no range check because insertRange limits the position. An empty
            // clipboard also returns true, and the same samples are then written back.
            return true;
        case kWaveStretchCommand:
            return runEffect(buffer, input, stretch);
        case kWaveEchoCommand:
            return runDelay(buffer, input, echoParameters);
        case kWavePongCommand:
            return runDelay(buffer, input, pongParameters);
        case kWaveRobotzCommand:
            return runDelay(buffer, input, robotzParameters);
        case kWaveFadeInCommand:
            return runEffect(buffer, input, fadeIn);
        case kWaveFadeOutCommand:
            return runEffect(buffer, input, fadeOut);
        case kWaveVolumeCommand:
            // The test of accepted comes first, so a cancelled dialog leaves the channels alone.
            return input.accepted && onEachChannel(buffer, input, [&](WaveSamples& channel) {
                       changeVolume(channel, input.percent, input.start, input.end);
                   });
        case kWaveSineCommand:
            return runGenerator(buffer, input, createSine);
        case kWaveSquareCommand:
            return runGenerator(buffer, input, createSquare);
        case kWaveSawCommand:
            return runGenerator(buffer, input, createSaw);
        case kWaveTriangleCommand:
            return runGenerator(buffer, input, createTriangle);
        default:
            return false;
    }
}

// Copy and Volume leave the duration; every other command recomputes it, also when its
// dialog was cancelled or its range check failed.
bool recomputesDuration(unsigned long id) {
    switch (id) {
        case kWaveCutCommand:
        case kWaveDeleteCommand:
        case kWavePasteCommand:
        case kWaveStretchCommand:
        case kWaveEchoCommand:
        case kWavePongCommand:
        case kWaveRobotzCommand:
        case kWaveFadeInCommand:
        case kWaveFadeOutCommand:
        case kWaveSineCommand:
        case kWaveSquareCommand:
        case kWaveSawCommand:
        case kWaveTriangleCommand:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool waveHasNoSamples(const WaveStruct& wave) {
    const SampleStruct* sample = wave.left ? wave.left->sample() : nullptr;
    // No data with a length of 0 is accepted: that is what store leaves after everything was
    // deleted, and a Paste can then fill the wave again.
    return !sample || (!sample->data && sample->length > 0);
}

WaveCommandResult runWaveCommand(WaveStruct& wave, const WaveCommandInput& input,
                                 WaveSamples& clipboard) {
    WaveCommandResult result;
    // The result then has stored false and an empty failure, just as for a command that changed
    // nothing; only a non-empty failure tells of a failed store.
    if (waveHasNoSamples(wave)) return result;
    IWaveEditBuffer buffer(wave);
    if (operate(buffer, input, clipboard)) {
        result.stored = buffer.store();
        if (!result.stored) result.failure = buffer.failureText();
    }
    // This must follow the store, because updateDuration counts the samples in the wave and not
    // those in the buffer. After a failed store it counts the old ones.
    if (recomputesDuration(input.id)) updateDuration(wave);
    return result;
}

std::string waveStatusText(const WaveStruct& wave, std::uint32_t frequency, long long position) {
    const SampleStruct* sample = wave.left ? wave.left->sample() : nullptr;
    if (!sample) return std::string();
    char text[160];
    // Gives for example "16 bit Stereo  44100hz   Seconds:1.50  Position: -1". Even the longest
    // numbers stay under 120 characters, so 160 is enough.
    std::snprintf(text, sizeof text, "%s%s%luhz   Seconds:%.2f  Position: %lld",
                  (sample->flags & sampleFlag16Bit) ? "16 bit " : "8 bit ",
                  (sample->flags & sampleFlagStereo) ? "Stereo  " : "Mono  ",
                  static_cast<unsigned long>(frequency), wave.left->duration(), position);
    return text;
}
