#pragma once
// Where the mixed frames go: 16-bit stereo at the rate of the output set-up. A pushed output
// (null, ALSA) is fed by the library's mixer thread through write; a pulled output (offline,
// JACK) takes its frames from an AudioFrameSource itself.

#include <cstdint>

class AudioFrameSource;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual const char* name() const = 0;
    // A failure returns a result code and leaves its text with audioSetFailureDetail.
    virtual int open(unsigned rate) = 0;
    virtual void close() = 0;
    // The rate the output runs at once open: the rate asked, or the JACK server's.
    virtual unsigned actualRate(unsigned asked) const { return asked; }
    // True once after the device went away (its text is in the failure detail of
    // audioOutputLost). Any control thread.
    virtual bool takeLossReport() { return false; }

    virtual bool pullsFrames() const { return false; }
    // Pushed outputs, mixer thread: takes count interleaved frames, waiting until the device
    // has room for them (null: until their time has come).
    virtual int write(const std::int16_t* frames, std::uint32_t count) { return 0; }
    // Wakes a write that waits, so that the mixer thread can stop. Any thread.
    virtual void interrupt() {}
    // Pulled outputs: from now on the frames come from the source (until close).
    virtual void attachSource(AudioFrameSource* source) {}
};
