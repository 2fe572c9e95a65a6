#include "engine/core/ConductorMap.hpp"

#include <gtest/gtest.h>

#include "sequence/MidiTables.hpp"
#include "sequence/Mtrack.hpp"

namespace {
// A conductor track in delta times with tempo events at the absolute ticks given.
ITrack conductorWith(std::initializer_list<std::pair<int, int>> tempi) {
    ITrack track(1);
    int last = 0;
    for (const auto& [tick, tempo] : tempi) {
        CEvent::Bytes bytes;
        for (int byte :
             {int(kMetaTempo), 3, (tempo >> 16) & 0xFF, (tempo >> 8) & 0xFF, tempo & 0xFF})
            bytes.addAsLast(static_cast<unsigned char>(byte));
        track.appendEvent(CEvent(tick - last, static_cast<char>(kKindMeta), bytes));
        last = tick;
    }
    return track;
}
}  // namespace

// The tempo at a tick is the last tempo event at or before it; 120 bpm before the first,
// and the caller's tempo when the track has none.
TEST(ConductorMap, TempoInForceAtATick) {
    const ITrack track = conductorWith({{960, 1000000}, {1920, 250000}});
    const ConductorMap map(&track, 480);
    struct Case {
        std::uint64_t tick;
        int tempo;
    } cases[] = {{0, 500000},     {959, 500000},  {960, 1000000},
                 {1919, 1000000}, {1920, 250000}, {99999, 250000}};
    for (const Case& c : cases) EXPECT_EQ(map.tempoAt(c.tick), c.tempo) << c.tick;
    const ITrack empty(1);
    EXPECT_EQ(ConductorMap(&empty, 480).tempoAt(1000, 400000), 400000);
}

// Real time sums every tempo segment exactly: two beats at 120 bpm, one at 60 and two at
// 240 make 1000 + 1000 + 500 ms.
TEST(ConductorMap, MillisecondsThroughTempoChanges) {
    const ITrack track = conductorWith({{960, 1000000}, {1440, 250000}});
    const ConductorMap map(&track, 480);
    EXPECT_EQ(map.msAt(0), 0u);
    EXPECT_EQ(map.msAt(960), 1000u);
    EXPECT_EQ(map.msAt(1440), 2000u);
    EXPECT_EQ(map.msAt(2400), 2500u);
    // Slow tempi over long songs need more than 32 bits in the product.
    const ITrack slow = conductorWith({{0, 0xFFFFFF}});
    EXPECT_EQ(ConductorMap(&slow, 480).msAt(480u * 100000u), 1677721500u);
}
