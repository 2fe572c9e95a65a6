#pragma once
// The rhythm tests' fixtures: a clean meter map and sequence header around each test, and
// the events of a track as (absolute tick, bytes).

#include <gtest/gtest.h>

#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

struct PlacedEvent {
    int tick;
    std::vector<int> bytes;
    bool operator==(const PlacedEvent&) const = default;
};

inline void PrintTo(const PlacedEvent& e, std::ostream* os) {
    *os << e.tick << ":";
    for (int b : e.bytes) *os << " " << std::hex << b << std::dec;
}

// Any form: absolute ticks are summed from deltas when the track holds deltas.
inline std::vector<PlacedEvent> placedEvents(const ITrack& track) {
    std::vector<PlacedEvent> out;
    int time = 0;
    for (const CEvent& event : track.events()) {
        time = track.isAbsolute() ? event.time() : time + event.time();
        std::vector<int> bytes;
        for (std::size_t i = 1; i <= event.numberOfBytes(); ++i) bytes.push_back(event.byteAt(i));
        out.push_back({time, bytes});
    }
    return out;
}

inline CEvent channelEvent(int status, int data1, int data2) {
    CEvent event;
    event.setKind(kKindChannel);
    for (int b : {status, data1, data2}) event.bytes().addAsLast(static_cast<unsigned char>(b));
    return event;
}

// Appends events given at absolute ticks to a track in absolute form.
inline void addAt(ITrack& track, int tick, int status, int data1, int data2) {
    CEvent event = channelEvent(status, data1, data2);
    event.setTime(tick);
    track.appendEvent(event);
}

class DrumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        meterMap.removeAll();
        sequenceHeader.division = 480;
    }
    void TearDown() override {
        meterMap.removeAll();
        sequenceHeader.division = 480;
    }
    static void meterFrom(int bar, int numerator, int denominator) {
        meterMap.addAsLast(MeterMapEntry{numerator, denominator, bar});
    }
};
