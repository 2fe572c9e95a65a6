#pragma once
// Bars, beats and sixteenths derived from the song's tick position and the meters met so
// far, so the position display, bar ends and the metronome follow the music in every
// meter. A sixteenth is a quarter of a quarter note's ticks; its grid and the beat grid
// start again at every bar line. Owned by the timer thread.

#include <cstdint>
#include <string>

struct PositionStruct {
    int bar = 1;   // from 1
    int beat = 1;  // from 1
    int tick = 0;  // ticks into the beat, from 0
};

// The boundaries a step passed over.
struct CrossingStruct {
    int sixteenths = 0;
    int beats = 0;
    int bars = 0;  // bar lines, the first bar's start included when the step began before it
};

class SongPosition {
  public:
    explicit SongPosition(int division = 480);

    // Bar 1 at tick 0 in the meter given (4/4 by default); a meter the bar arithmetic
    // refuses becomes 4/4.
    void reset(int division, int numerator = 4, int denominator = 4);
    // Bar `bar` begins at `barStart` in the meter given (after a locate).
    void locate(int bar, std::uint64_t barStart, int numerator, int denominator);
    // A time signature met at tick: it governs the bar that starts at tick, or, met inside
    // a bar, the next one. An invalid meter is ignored (false).
    bool setMeter(std::uint64_t tick, int numerator, int denominator);

    PositionStruct at(std::uint64_t tick) const;
    // The boundaries in (from, to]; from -1 stands for "before the start" and counts the
    // start of the located bar.
    CrossingStruct crossed(std::int64_t from, std::uint64_t to) const;
    // The first beat at or after `tick`, in the meters known now (a bar line is a beat).
    std::uint64_t nextBeat(std::uint64_t tick) const;

    int numerator(std::uint64_t tick) const { return segmentAt(tick).numerator; }
    int denominator(std::uint64_t tick) const { return segmentAt(tick).denominator; }
    unsigned beatTicks(std::uint64_t tick) const { return segmentAt(tick).beatTicks; }
    unsigned barTicks(std::uint64_t tick) const { return segmentAt(tick).barTicks; }
    unsigned sixteenthTicks() const { return m_sixteenth; }

  private:
    struct Segment {
        int firstBar = 1;
        std::uint64_t start = 0;
        int numerator = 4;
        int denominator = 4;
        unsigned beatTicks = 480;
        unsigned barTicks = 1920;
    };
    Segment makeSegment(int firstBar, std::uint64_t start, int numerator, int denominator) const;
    const Segment& segmentAt(std::uint64_t tick) const;
    static CrossingStruct crossedIn(const Segment& segment, std::int64_t from, std::uint64_t to,
                                    unsigned sixteenth);

    int m_division = 480;
    unsigned m_sixteenth = 120;
    Segment m_current;
    Segment m_pending;  // valid while m_hasPending
    bool m_hasPending = false;
};

// "%.3d:%.2d:%.3d": bar, beat, tick.
std::string positionText(const PositionStruct& position);
