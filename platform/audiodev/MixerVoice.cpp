/*
 * Plays one voice on the mixer's side: apply changes its state by commands, and render adds its
 * frames to the left and right buffers without clearing them. The position is 32.32 fixed point,
 * frame index above and fraction below, and moves on by m_step with each output frame. render
 * splits a block into stretches: single frames while a gain ramp runs, long runs through the mix
 * kernel, and the last frame of the range by itself, because no frame follows it there. No lock is
 * taken, so apply and render must not run at the same time.
 */
#include "platform/audiodev/MixerVoice.hpp"

#include <algorithm>
#include <cstring>

#include "platform/audiodev/MixKernel.hpp"
#include "platform/audiodev/SampleBuffer.hpp"
#include "platform/audiodev/VoiceGains.hpp"

namespace {

// Turns the low 32 bits of a position into a share of a frame: 0x80000000 becomes 0.5.
constexpr float fractionScale = 1.0f / 4294967296.0f;
constexpr float kernelScale = 1.0f / 32768.0f;  // the kernel's values are 32768 times the sample

template <bool Wide>
inline float sampleAt(const unsigned char* bytes, std::uint32_t index) {
    if constexpr (Wide) {
        std::int16_t value;
        // The index is widened before doubling, which would wrap in 32 bits from 2^31 on.
        std::memcpy(&value, bytes + 2 * static_cast<std::size_t>(index), sizeof value);
        return value;
    } else {
        return static_cast<signed char>(bytes[index]);
    }
}

}  // namespace

// Returns the buffer the voice has let go of, or nullptr; its reference passes to the caller, who
// has to release it. Except for open, which gives the voice its handle, a command must carry the
// voice's current handle to have an effect.
SampleBuffer* MixerVoice::apply(const AudioCommand& command, unsigned outputRate) {
    if (command.kind == AudioCommand::open) {
        SampleBuffer* old = takeBuffer();
        *this = MixerVoice();
        m_handle = command.handle;
        m_rampLength = outputRate * gainRampMs / 1000;
        updateGains();
        return old;
    }
    if (command.handle != m_handle || m_handle == 0) return nullptr;
    switch (command.kind) {
        case AudioCommand::close: {
            SampleBuffer* old = takeBuffer();
            const std::uint32_t rampLength = m_rampLength;
            *this = MixerVoice();
            m_rampLength = rampLength;
            return old;
        }
        case AudioCommand::attach: {
            SampleBuffer* old = m_buffer;
            m_buffer = command.buffer;
            m_bytes = m_buffer ? m_buffer->bytes() : nullptr;
            m_frames = command.frames;
            m_wide = command.wide;
            // Comes after m_frames and m_wide are set: setLoop checks the range against the one
            // and scales the gains by the other.
            setLoop(command.loop, command.loopStart, command.loopEnd);
            // A playing voice keeps its place if the new sample reaches that far: frame 500 stays
            // in a sample of 1000 frames but goes back to 0 in one of 400.
            if ((m_position >> 32) >= m_frames) m_position = 0;
            return old;
        }
        case AudioCommand::play:
            m_generation = command.generation;
            setLoop(command.loop, command.loopStart, command.loopEnd);
            snapGains();  // a voice started at a volume starts at it
            // The position is left alone, so a play goes on from a stop or from where setPosition
            // put it.
            m_playing = true;
            break;
        case AudioCommand::stop:
            m_playing = false;
            break;
        case AudioCommand::setPosition:
            // May equal m_frames, one past the last frame; render then wraps into the loop or ends
            // the play.
            m_position = static_cast<std::uint64_t>(std::min(command.value, m_frames)) << 32;
            break;
        case AudioCommand::setVolume:
            m_volume = static_cast<int>(command.value);
            updateGains(true);
            break;
        case AudioCommand::setPan:
            m_pan = static_cast<int>(command.value);
            updateGains(true);
            break;
        case AudioCommand::setFrequency:
            m_frequency = command.value;
            updateStep(outputRate);
            break;
        default:
            break;
    }
    return nullptr;
}

SampleBuffer* MixerVoice::takeBuffer() {
    SampleBuffer* old = m_buffer;
    m_buffer = nullptr;
    m_bytes = nullptr;
    m_frames = 0;
    return old;
}

void MixerVoice::updateGains(bool ramp) {
    // Brings both widths to the same level: -32768 in 16 bits and -128 in 8 bits both come out as
    // -1 at a gain of 1.
    double volume = voiceVolumeGain(m_volume) / (m_wide ? 32768.0 : 128.0);
    m_targetLeft = static_cast<float>(volume * voicePanLeftGain(m_pan));
    m_targetRight = static_cast<float>(volume * voicePanRightGain(m_pan));
    if (!ramp || !m_playing || m_rampLength == 0) {
        snapGains();
        return;
    }
    // Starts from the gain reached so far, so a change in the middle of a ramp bends it without a
    // jump. Going from 0.5 to 0.25 over 250 frames is -0.001 a frame.
    m_rampFrames = m_rampLength;
    m_rampStepLeft = (m_targetLeft - m_gainLeft) / static_cast<float>(m_rampLength);
    m_rampStepRight = (m_targetRight - m_gainRight) / static_cast<float>(m_rampLength);
}

void MixerVoice::snapGains() {
    m_gainLeft = m_targetLeft;
    m_gainRight = m_targetRight;
    m_rampFrames = 0;
}

void MixerVoice::updateStep(unsigned outputRate) {
    // 22050 Hz on a 44100 Hz output gives 0x80000000, half a sample frame for each output frame.
    m_step = outputRate ? (static_cast<std::uint64_t>(m_frequency) << 32) / outputRate : 0;
}

void MixerVoice::setLoop(bool loop, std::uint32_t start, std::uint32_t end) {
    // A loop counts only if it is not empty and lies inside the sample, because wrapOrFinish takes
    // a remainder by its span and render reads up to its end.
    m_loop = loop && start < end && end <= m_frames;
    m_loopStart = start;
    m_loopEnd = end;
    updateGains();  // the sample width sets the scale
}

// At or past the end of the played range: wrap into the loop, or end the play.
bool MixerVoice::wrapOrFinish() {
    if (m_loop) {
        // The overshoot is kept, so the loop does not drift: with a loop of 100-200, position
        // 200.5 becomes 100.5 and 450.25 becomes 150.25. The position must have reached the end,
        // or the unsigned subtraction would wrap.
        std::uint64_t end = static_cast<std::uint64_t>(m_loopEnd) << 32;
        std::uint64_t span = static_cast<std::uint64_t>(m_loopEnd - m_loopStart) << 32;
        m_position = (static_cast<std::uint64_t>(m_loopStart) << 32) + (m_position - end) % span;
        return false;
    }
    m_playing = false;
    m_position = 0;  // the next play starts over
    return true;
}

// Gives true only when the play ended in this call; the rest of the block is then left as it was.
bool MixerVoice::render(float* left, float* right, std::uint32_t count) {
    if (!m_playing) return false;
    if (!m_bytes || m_frames == 0) {
        m_playing = false;
        return true;
    }
    // At frequency 0 the voice stays playing but adds nothing. This also keeps a zero step out of
    // the division below.
    if (m_step == 0) return false;
    std::uint32_t done = 0;
    while (done < count) {
        std::uint32_t end = m_loop ? m_loopEnd : m_frames;
        std::uint64_t index = m_position >> 32;
        if (index >= end) {
            if (wrapOrFinish()) return true;
            continue;
        }
        // The kernel holds one gain for a whole run, so frames of a ramp are mixed singly.
        if (m_rampFrames > 0) {
            if (m_wide)
                mixRampFrame<true>(left + done, right + done, index + 1 < end);
            else
                mixRampFrame<false>(left + done, right + done, index + 1 < end);
            ++done;
            continue;
        }
        if (index + 1 < end) {
            // Counts the frames whose index stays below end - 1, rounded up, since the kernel also
            // reads the frame after each. With end 10, position 7.5 and step 0.5 the limit is 9
            // and the count 3: 7.5, 8.0 and 8.5.
            std::uint64_t limit = static_cast<std::uint64_t>(end - 1) << 32;
            std::uint64_t steps = (limit - m_position + m_step - 1) / m_step;
            std::uint32_t run =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(steps, count - done));
            if (m_wide)
                mixRun<true>(left + done, right + done, run);
            else
                mixRun<false>(left + done, right + done, run);
            done += run;
        } else {
            if (m_wide)
                mixLastFrame<true>(left + done, right + done);
            else
                mixLastFrame<false>(left + done, right + done);
            ++done;
        }
    }
    return false;
}

template <bool Wide>
void MixerVoice::mixRun(float* left, float* right, std::uint32_t count) {
    MixRunStruct run{m_bytes, m_position, m_step, m_gainLeft * kernelScale,
                     m_gainRight * kernelScale};
    if constexpr (Wide)
        mixRun16(run, left, right, count);
    else
        mixRun8(run, left, right, count);
    // The kernel advances only the copy in run, so the position is taken back from it.
    m_position = run.position;
}

// The last frame of the range interpolates towards the loop start, or holds its value.
template <bool Wide>
__attribute__((no_sanitize("thread"))) void MixerVoice::mixLastFrame(float* left, float* right) {
    std::uint32_t index = static_cast<std::uint32_t>(m_position >> 32);
    float fraction = static_cast<float>(static_cast<std::uint32_t>(m_position)) * fractionScale;
    float a = sampleAt<Wide>(m_bytes, index);
    // A last sample of 100 and a loop start of 0 give 50 at fraction 0.5; without a loop the value
    // stays 100.
    float b = m_loop ? sampleAt<Wide>(m_bytes, m_loopStart) : a;
    float value = a + (b - a) * fraction;
    *left += value * m_gainLeft;
    *right += value * m_gainRight;
    m_position += m_step;
}

// One frame of a gain ramp, the scalar way; inner when the next frame lies in the range.
template <bool Wide>
__attribute__((no_sanitize("thread"))) void MixerVoice::mixRampFrame(float* left, float* right,
                                                                     bool inner) {
    if (inner) {
        const float value =
            static_cast<float>(interpolatedSample<Wide>(m_bytes, m_position)) * kernelScale;
        *left += value * m_gainLeft;
        *right += value * m_gainRight;
        m_position += m_step;
    } else {
        mixLastFrame<Wide>(left, right);
    }
    m_gainLeft += m_rampStepLeft;
    m_gainRight += m_rampStepRight;
    // Lands exactly on the targets, dropping the rounding the steps have gathered.
    if (--m_rampFrames == 0) snapGains();
}
