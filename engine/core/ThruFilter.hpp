#pragma once
// MIDI thru: what one retrieve delivered, sent on at once to the output port, keeping the
// batch's own spacing, optionally forced to one channel and one note-on velocity. Works on
// a copy, so the received messages stay as they came for recording. The overrides are
// set on the GUI thread and read by the input thread.

#include <atomic>
#include <cstdint>

#include "sequence/MidiMessageStruct.hpp"

class ThruFilter {
  public:
    // channel: 0 keeps the channel, 1-16 forces it; velocity: 0 keeps it, 1-127 forces the
    // velocity of note-ons. Values outside are clamped to the nearest valid one.
    void setOverride(int channel, int velocity);
    int channel() const { return m_channel.load(std::memory_order_relaxed); }
    int velocity() const { return m_velocity.load(std::memory_order_relaxed); }

    // Writes count thru messages into out (which may not alias input): the first goes at
    // once, each later one as far after now as it came after the first.
    void pass(const MidiMessageStruct* input, int count, MidiMessageStruct* out,
              std::uint32_t nowMs, std::uint32_t outputInstance) const;

  private:
    std::atomic<int> m_channel{0};   // written by the GUI thread, read by the input thread
    std::atomic<int> m_velocity{0};  // written by the GUI thread, read by the input thread
};
