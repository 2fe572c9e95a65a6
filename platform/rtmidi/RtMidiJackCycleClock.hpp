#pragma once
// Where a steady-clock instant falls in the current JACK cycle. Each cycle's wake-up,
// less the frames counted before it, gives a candidate for the steady time of frame 0;
// a wake-up is never early, only late (scheduling, other participants before us), so
// the smallest candidate of the last few cycles is the best one. A short window lets the
// estimate follow a server whose clock runs a little slow or fast against the steady
// clock; two cycles in a row far later than it (a skipped cycle, an xrun) start it
// afresh. Where JACK gives its own times of the cycle, those place frame 0 instead,
// mapped onto the steady clock, and the cycle's frames spread over JACK's estimate of its
// length; the wake-up estimate is still kept for the cycles that come without them. Only
// JACK's process thread uses it.

#include <array>
#include <cstdint>

#include "platform/sound/IJackParticipant.hpp"

class RtMidiJackCycleClock {
  public:
    // At the start of each cycle: the time now, the cycle's frames and the rate.
    void startCycle(std::int64_t nowNs, std::uint32_t frames, std::uint32_t rate);
    // The same with JACK's own times of the cycle, used when they are valid.
    void startCycle(std::int64_t nowNs, std::uint32_t frames, std::uint32_t rate,
                    const IJackCycleTimes& times);

    std::int64_t cycleStartNs() const { return m_cycleStartNs; }
    // Where the cycle ends: every time before it has a frame of this cycle or an earlier one.
    std::int64_t cycleEndNs() const;
    // The frame of this cycle at which `dueNs` falls: negative when it is past, the
    // cycle's frames or more when it belongs to a later cycle.
    std::int64_t frameOf(std::int64_t dueNs) const;
    // The frame nearest to `dueNs`, where a message due then is written: its error is at
    // most half a frame either way.
    std::int64_t nearestFrameOf(std::int64_t dueNs) const;

    static constexpr std::size_t window = 16;  // cycles: about 90 ms at 256 frames, 44.1 kHz

  private:
    static std::int64_t framesToNs(std::uint64_t frames, std::uint32_t rate);

    std::uint32_t m_rate = 0;
    std::uint64_t m_framesBefore = 0;              // frames of the cycles before this one
    std::uint64_t m_cycles = 0;                    // since the rate was set
    std::array<std::int64_t, window> m_origins{};  // candidates of the last cycles
    std::int64_t m_cycleStartNs = 0;
    int m_lateCycles = 0;        // cycles in a row more than half a cycle later than the estimate
    std::uint32_t m_frames = 0;  // of this cycle
    // From JACK's times: the cycle's length and frames; 0 where the rate maps frames.
    std::int64_t m_cycleNs = 0;
    std::uint32_t m_cycleFrames = 0;
};
