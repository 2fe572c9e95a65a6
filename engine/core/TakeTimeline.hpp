#pragma once
// The ticks of a take, from each recorded message's own time stamp: the milliseconds
// since the record start, converted exactly through the tempi the play steps used (one
// segment per tempo change). Timer thread only: it moves the input into the take list and
// is the one that knows the tempo.

#include <array>
#include <cstdint>

class TakeTimeline {
  public:
    static constexpr int kSegments = 256;

    // The take begins at recordStartMs, on song tick startTick.
    void start(std::uint32_t recordStartMs, std::uint64_t startTick, int division, int tempo);
    // From atMs on the song runs at `tempo`; at atMs it stood on tick + remainder / tempo
    // (the play step clock's state right after the change).
    void tempoChanged(std::uint32_t atMs, std::uint64_t tick, std::uint64_t remainder, int tempo);

    // The song tick at a time stamp (stamps before the start count as the start).
    std::uint64_t tickAt(std::uint32_t ms) const;
    // The ticks from the message recorded last (or the start) to this one; stamps that go
    // back give 0, so the take stays in order.
    std::uint32_t deltaFor(std::uint32_t ms);

  private:
    struct Segment {
        std::int64_t fromMs = 0;  // since the record start
        std::uint64_t tick = 0;
        std::uint64_t remainder = 0;
        int tempo = 500000;
    };

    std::array<Segment, kSegments> m_segments{};
    int m_count = 0;
    std::uint32_t m_startMs = 0;
    int m_division = 480;
    std::uint64_t m_lastTick = 0;
};
