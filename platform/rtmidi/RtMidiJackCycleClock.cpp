#include "platform/rtmidi/RtMidiJackCycleClock.hpp"

#include <algorithm>

std::int64_t RtMidiJackCycleClock::framesToNs(std::uint64_t frames, std::uint32_t rate) {
    constexpr std::int64_t second = 1'000'000'000;
    return static_cast<std::int64_t>(frames / rate) * second +
           static_cast<std::int64_t>(frames % rate) * second / rate;
}

void RtMidiJackCycleClock::startCycle(std::int64_t nowNs, std::uint32_t frames,
                                      std::uint32_t rate) {
    if (rate == 0) return;
    if (rate != m_rate) {
        m_rate = rate;
        m_framesBefore = 0;
        m_cycles = 0;
        m_lateCycles = 0;
    }
    const std::int64_t origin = nowNs - framesToNs(m_framesBefore, rate);
    const auto filled = [this] {
        return m_origins.begin() +
               static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(m_cycles, window));
    };
    // Two cycles in a row more than half a cycle late: time passed without frames (a
    // skipped cycle, an xrun), and the window's older candidates are wrong now.
    const bool late = m_cycles > 0 && origin - *std::min_element(m_origins.begin(), filled()) >
                                          framesToNs(frames, rate) / 2;
    m_lateCycles = late ? m_lateCycles + 1 : 0;
    if (m_lateCycles == 2) {
        const std::int64_t previous = m_origins[(m_cycles - 1) % window];
        m_cycles = 0;
        m_origins[m_cycles++] = previous;
        m_lateCycles = 0;
    }
    m_origins[m_cycles % window] = origin;
    ++m_cycles;
    m_cycleStartNs =
        *std::min_element(m_origins.begin(), filled()) + framesToNs(m_framesBefore, rate);
    m_framesBefore += frames;
    m_frames = frames;
    m_cycleNs = 0;
}

std::int64_t RtMidiJackCycleClock::cycleEndNs() const {
    if (m_rate == 0) return 0;
    return m_cycleStartNs + (m_cycleNs > 0 ? m_cycleNs : framesToNs(m_frames, m_rate));
}

void RtMidiJackCycleClock::startCycle(std::int64_t nowNs, std::uint32_t frames, std::uint32_t rate,
                                      const IJackCycleTimes& times) {
    startCycle(nowNs, frames, rate);
    // A cycle JACK says lasts more than a second is no cycle of a working server.
    constexpr std::uint64_t longestUsecs = 1'000'000;
    if (rate == 0 || !times.valid || times.nextUsecs <= times.startUsecs ||
        times.nextUsecs - times.startUsecs > longestUsecs)
        return;
    const std::int64_t steadyMinusJackNs =
        times.steadyNowNs - static_cast<std::int64_t>(times.jackNowUsecs) * 1000;
    m_cycleStartNs = static_cast<std::int64_t>(times.startUsecs) * 1000 + steadyMinusJackNs;
    m_cycleNs = static_cast<std::int64_t>(times.nextUsecs - times.startUsecs) * 1000;
    m_cycleFrames = frames;
}

std::int64_t RtMidiJackCycleClock::nearestFrameOf(std::int64_t dueNs) const {
    if (m_rate == 0) return 0;
    // Half a frame later, rounded down.
    const std::int64_t perFrames =
        m_cycleNs > 0 ? static_cast<std::int64_t>(m_cycleFrames) : m_rate;
    const std::int64_t perNs = m_cycleNs > 0 ? m_cycleNs : 1'000'000'000;
    return frameOf(dueNs + perNs / perFrames / 2);
}

std::int64_t RtMidiJackCycleClock::frameOf(std::int64_t dueNs) const {
    if (m_rate == 0) return 0;
    constexpr std::int64_t limitNs = 60'000'000'000;  // keeps the product in range
    const std::int64_t offset = std::clamp(dueNs - m_cycleStartNs, -limitNs, limitNs);
    const std::int64_t perFrames =
        m_cycleNs > 0 ? static_cast<std::int64_t>(m_cycleFrames) : m_rate;
    const std::int64_t perNs = m_cycleNs > 0 ? m_cycleNs : 1'000'000'000;
    const std::int64_t scaled = offset * perFrames;
    // Rounds toward minus infinity, so that a time just before the cycle is past.
    return scaled >= 0 ? scaled / perNs : -((-scaled + perNs - 1) / perNs);
}
