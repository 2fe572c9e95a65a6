/*
 * Answers tempo and time questions by walking the conductor's events from the start on each call;
 * nothing is cached, so later changes to the track are seen. Both walks add up delta times or take
 * absolute ones as they are, and count a negative time as 0.
 */
#include "engine/core/ConductorMap.hpp"

#include "engine/core/EngineConstants.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/Mtrack.hpp"

namespace {
// The tempo of a tempo meta event, 0 when it does not hold three data bytes.
int tempoOf(const CEvent& event) {
    if (event.kind() != kKindMeta || event.byteAt(1) != kMetaTempo) return 0;
    const std::size_t data = event.metaDataPosition();
    if (data == 0 || event.numberOfBytes() < data + 2) return 0;
    // Most significant byte first: 07 A1 20 gives 500000.
    return (event.byteAt(data) << 16) | (event.byteAt(data + 1) << 8) | event.byteAt(data + 2);
}
}  // namespace

// The fallback to 480 also keeps the divisor in msAt from being zero.
ConductorMap::ConductorMap(const ITrack* conductor, int division)
    : m_conductor(conductor), m_division(division > 0 ? division : 480) {}

int ConductorMap::tempoAt(std::uint64_t tick, int withoutEvents) const {
    int tempo = kDefaultTempo;
    bool any = false;
    if (!m_conductor) return withoutEvents;
    std::uint64_t time = 0;
    for (const CEvent& event : m_conductor->events()) {
        if (tempoOf(event) > 0) any = true;
        time = m_conductor->isAbsolute()
                   ? static_cast<std::uint64_t>(event.time() > 0 ? event.time() : 0)
                   : time + static_cast<std::uint64_t>(event.time() > 0 ? event.time() : 0);
        if (time > tick) break;
        if (const int value = tempoOf(event); value > 0) tempo = value;
    }
    // The walk stops at the first event past tick, so the rest must still be searched: a track
    // whose only tempo comes later gives 500000 here, not withoutEvents.
    if (!any)
        for (const CEvent& event : m_conductor->events())
            if (tempoOf(event) > 0) any = true;
    return any ? tempo : withoutEvents;
}

std::uint64_t ConductorMap::msAt(std::uint64_t tick) const {
    // Sums division x microseconds, so nothing is rounded before the end.
    std::uint64_t sum = 0;
    std::uint64_t from = 0;
    int tempo = kDefaultTempo;
    if (m_conductor) {
        std::uint64_t time = 0;
        for (const CEvent& event : m_conductor->events()) {
            const std::uint64_t value =
                static_cast<std::uint64_t>(event.time() > 0 ? event.time() : 0);
            time = m_conductor->isAbsolute() ? value : time + value;
            // A change exactly on tick adds no time before it, so the walk can stop there, unlike
            // in tempoAt.
            if (time >= tick) break;
            const int next = tempoOf(event);
            if (next <= 0) continue;
            sum += (time - from) * static_cast<std::uint64_t>(tempo);
            from = time;
            tempo = next;
        }
    }
    // The last stretch runs at the tempo still in force. With division 480 and a change from
    // 500000 to 250000 at tick 480, tick 960 sums to 360000000, which gives 750 ms.
    sum += (tick - from) * static_cast<std::uint64_t>(tempo);
    return sum / (static_cast<std::uint64_t>(m_division) * 1000u);
}
