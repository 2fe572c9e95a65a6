#pragma once
// The count-off before playing or recording: n clicks one beat apart, the first at the
// start, and the music (whose beat 1 of bar 1 clicks too) one beat after the last. Times
// are ms of the MIDI clock; click times are computed from the start, so they never drift.

#include <cstdint>

class CountOff {
  public:
    // beatMicroseconds: a beat of the meter the music starts in.
    void start(std::int64_t startMs, int beats, std::int64_t beatMicroseconds);
    // Clicks that fell due up to nowMs and had not been reported (each reported once).
    int clicksDue(std::int64_t nowMs);
    int clicksReported() const { return m_clicked; }
    // True once the count-off is over (at once for 0 beats).
    bool isOver(std::int64_t nowMs) const { return nowMs >= musicStartMs(); }
    std::int64_t clickMs(int index) const;  // index from 0
    std::int64_t musicStartMs() const { return clickMs(m_beats); }
    int beats() const { return m_beats; }

  private:
    std::int64_t m_startMs = 0;
    std::int64_t m_beatUs = 500000;
    int m_beats = 0;
    int m_clicked = 0;
};
