#pragma once
// What the wave editor does to the voices of the wave it shows: both channels at once (the
// right one when the wave has one), values read from the left channel's voice. A channel
// without a voice or sample is passed over, so a wave loaded with audio off is safe here.
// GUI thread.

#include <cstdint>

#include "engine/wave/WaveStruct.hpp"

class WaveVoices {
  public:
    explicit WaveVoices(WaveStruct* wave = nullptr) : m_wave(wave) {}
    void setWave(WaveStruct* wave) { m_wave = wave; }
    WaveStruct* wave() const { return m_wave; }

    // Transport. The two sides of a stereo wave start on one frame.
    void play() const;
    void stop() const;
    void setPosition(std::uint32_t position) const;
    // Stop, then the start (a stopped voice takes a stop without harm).
    void rewind() const;
    // Stop, set the position (0 for -1) and play: the display's double click.
    void playFrom(int position) const;

    // Playback values of the left voice (0 without one) and setters for both.
    int volume() const;
    int pan() const;
    std::uint32_t frequency() const;
    void setVolume(int volume) const;
    void setPan(int pan) const;
    void setFrequency(std::uint32_t hertz) const;

    // Loop points in bytes and the two switches, each attached to the voices again.
    void setLoopStart(std::uint32_t bytes) const;
    void setLoopEnd(std::uint32_t bytes) const;
    void setLoop(bool on) const;
    void setReverse(bool on) const;
    void attachAgain() const;

  private:
    template <typename Action>
    void forEachSound(Action action) const;
    WaveStruct* m_wave;
};
