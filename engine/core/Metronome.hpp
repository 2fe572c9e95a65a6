#pragma once
// The metronome click: a MIDI note pair or the metronome wave. The click settings are
// written on the GUI thread and read by the timer thread, which sounds the click.

#include <atomic>
#include <cstdint>

#include "engine/core/IMidiSender.hpp"
#include "sequence/MidiMessageStruct.hpp"

// The metronome wave's voice, restarted at each click. Timer thread; must not block.
class IWaveClick {
  public:
    virtual ~IWaveClick() = default;
    virtual void restart() = 0;
    // The same on the frame of MIDI clock time dueNs (ns).
    virtual void restartAt(std::int64_t dueNs) = 0;
};

class Metronome {
  public:
    // channel 0-15, note and velocity 0-127, each clamped; chooses the MIDI click.
    void setMidiClick(int channel, int note, int velocity);
    // Chooses the wave click (the MIDI click is off then).
    void useWaveClick(bool on) { m_waveClick.store(on, std::memory_order_relaxed); }
    void enable(bool on) { m_enabled.store(on, std::memory_order_relaxed); }
    bool isEnabled() const { return m_enabled.load(std::memory_order_relaxed); }
    bool isWaveClick() const { return m_waveClick.load(std::memory_order_relaxed); }

    // The MIDI click's note-on (now) and note-off, which ends within the beat (half a
    // beat, at most 900 ms) so that it never cuts the next click.
    void clickPair(std::uint32_t nowMs, std::int64_t beatMicroseconds, std::uint32_t instance,
                   MidiMessageStruct pair[2]) const;
    // One beat: nothing while disabled; else the MIDI click through sender or the wave.
    void click(std::uint32_t nowMs, std::int64_t beatMicroseconds, std::uint32_t instance,
               IMidiSender& sender, IWaveClick* wave) const;
    // The click of a beat at MIDI clock time dueNs, handed over ahead: nothing while
    // disabled. The MIDI click's note-on can be withdrawn, its note-off not, so a
    // withdrawal never leaves the click sounding; the wave starts on the beat's frame.
    void clickAt(std::int64_t dueNs, std::int64_t beatMicroseconds, std::uint32_t instance,
                 IMidiSender& sender, IWaveClick* wave) const;

  private:
    std::atomic<int> m_channel{9};       // written by the GUI thread, read by the timer thread
    std::atomic<int> m_note{60};         // same
    std::atomic<int> m_velocity{100};    // same
    std::atomic<bool> m_enabled{false};  // same
    std::atomic<bool> m_waveClick{false};
};
