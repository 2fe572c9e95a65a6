// 32 voices mixed for 10 s of output at 44100 Hz; the "realtime" counter is how many times
// faster than real time that runs on one core.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audiodev/AudioMixer.hpp"
#include "platform/audiodev/MasterSettings.hpp"
#include "platform/audiodev/SampleBuffer.hpp"

namespace {

constexpr unsigned outputRate = 44100;
constexpr std::uint32_t outputFrames = 10 * outputRate;
// 441000 frames are not a whole number of blocks: the loop renders 1723 of them, 441088 frames, a
// little over the 10 s that the counter assumes.
constexpr std::uint32_t blockFrames = 256;

// A mixer with 32 looping voices at mixed rates, widths and pans; master settings as given.
void prepare(AudioMixer& mixer, std::vector<SampleBuffer*>& buffers, bool effects) {
    const std::uint32_t rates[] = {11025, 22050, 32000, 44100, 48000, 16000, 24000, 8000};
    for (int v = 0; v < audioVoiceCount; ++v) {
        // Every fourth voice is 8 bit. As the rates repeat every eight voices, the 8-bit ones run
        // at 44100 or 8000 Hz.
        bool wide = v % 4 != 3;
        // The 101 extra frames per voice give each loop its own length, so the voices do not all
        // wrap on the same frame.
        std::uint32_t frames = 3 * outputRate + v * 101;
        SampleBuffer* buffer = SampleBuffer::create(frames * (wide ? 2 : 1));
        for (std::uint32_t i = 0; i < frames; ++i) {
            double value = std::sin(i * 0.01 * (v + 1));
            if (wide) {
                auto sample = static_cast<std::int16_t>(value * 8000);
                // 16-bit samples are stored low byte first; the 8-bit ones below are signed,
                // within 30 of zero.
                buffer->bytes()[2 * i] = static_cast<unsigned char>(sample & 0xFF);
                buffer->bytes()[2 * i + 1] = static_cast<unsigned char>((sample >> 8) & 0xFF);
            } else {
                buffer->bytes()[i] =
                    static_cast<unsigned char>(static_cast<signed char>(value * 30));
            }
        }
        buffer->retain();  // one reference goes to the voice
        buffers.push_back(buffer);
        auto command = [&](AudioCommand::Kind kind) {
            AudioCommand c;
            c.kind = kind;
            c.voice = static_cast<std::uint8_t>(v);
            // Handles run from 1, and all commands for one voice carry the same handle.
            c.handle = static_cast<std::uint32_t>(v + 1);
            return c;
        };
        // The order matters: a voice is opened, given its buffer, then tuned and panned, and
        // played last.
        mixer.stage(command(AudioCommand::open));
        AudioCommand attach = command(AudioCommand::attach);
        attach.buffer = buffer;
        attach.frames = frames;
        attach.wide = wide;
        attach.loop = true;
        // Loop points are in frames here, not bytes: voice 0 has 132300 frames and loops from
        // 44100 to the end.
        attach.loopStart = frames / 3;
        attach.loopEnd = frames;
        mixer.stage(attach);
        AudioCommand frequency = command(AudioCommand::setFrequency);
        frequency.value = rates[v % 8];
        mixer.stage(frequency);
        AudioCommand pan = command(AudioCommand::setPan);
        pan.value = static_cast<std::uint32_t>(v * 8);
        mixer.stage(pan);
        AudioCommand play = command(AudioCommand::play);
        play.generation = 1;
        play.loop = true;
        play.loopStart = attach.loopStart;
        play.loopEnd = attach.loopEnd;
        mixer.stage(play);
    }
    if (effects) {
        for (std::uint32_t control :
             {audioMasterTreble, audioMasterBass, audioMasterReverb, audioMasterVolume}) {
            AudioCommand master;
            master.kind = AudioCommand::master;
            master.control = control;
            master.value = 180;
            mixer.stage(master);
        }
    }
    // Published once, after everything is staged, so the first rendered block already has the full
    // set of voices.
    mixer.publish();
}

void mixTenSeconds(benchmark::State& state, bool effects) {
    AudioMixer mixer(outputRate);
    std::vector<SampleBuffer*> buffers;
    // Set up once, outside the timing. The voices loop, so each pass goes on from where the last
    // one stopped and still has all of them to mix.
    prepare(mixer, buffers, effects);
    float left[blockFrames];
    float right[blockFrames];
    for (auto _ : state) {
        for (std::uint32_t done = 0; done < outputFrames; done += blockFrames) {
            mixer.renderFrames(left, right, blockFrames);
            // Keeps the compiler from dropping the rendering as unused work.
            benchmark::DoNotOptimize(left[0]);
        }
    }
    // A rate counter is divided by the measured time: 20 passes in half a second give 200 / 0.5,
    // or 400 times real time.
    state.counters["realtime"] =
        benchmark::Counter(10.0 * state.iterations(), benchmark::Counter::kIsRate);
    // Drops the reference kept in the list. The mixer is still alive here, and the voices' own
    // references keep the samples valid for it.
    for (SampleBuffer* buffer : buffers) buffer->release();
}

void BM_Mix32VoicesNeutral(benchmark::State& state) {
    mixTenSeconds(state, false);
}
void BM_Mix32VoicesTrebleBassReverb(benchmark::State& state) {
    mixTenSeconds(state, true);
}

}  // namespace

BENCHMARK(BM_Mix32VoicesNeutral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32VoicesTrebleBassReverb)->Unit(benchmark::kMillisecond);
