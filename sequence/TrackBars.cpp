// Bars of the sequence: the meter and tempo maps built from track 1 and the bar arithmetic
// over them, as members of every track.

#include <algorithm>
#include <cstdint>

#include "sequence/BarArithmetic.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// The ticks come from the header's division at the time of the call, so a later change of division
// does not show in currentTicksPerBar until the meter is set again.
void setCurrentMeter(int numerator, int denominator) {
    currentMeterNumerator = numerator;
    currentMeterDenominator = denominator;
    currentTicksPerBar =
        static_cast<int>(barTicks(sequenceHeader.division, numerator, denominator));
}

// Four bytes are type, length, numerator and denominator exponent, the last that rebuildMeterMap
// reads.
bool isTimeSignature(const CEvent& event) {
    return event.kind() == kKindMeta && event.byteAt(1) == kMetaTimeSignature &&
           event.numberOfBytes() >= 4;
}

}  // namespace

MidiFileHeader* ITrack::header() {
    return &sequenceHeader;
}

ITrack::EventList* ITrack::sysExList() {
    return &globalSysExList;
}

IString ITrack::comments() {
    return commentsText;
}

IString ITrack::copyright() {
    return copyrightText;
}

int ITrack::setMeterNumerator(int numerator) {
    // Only the new numerator is in question here, so it is tested with the default denominator; a
    // refused value leaves the current meter alone.
    if (!isValidMeter(numerator, kDefaultMeterDenominator)) return -1;
    setCurrentMeter(numerator, currentMeterDenominator);
    return 0;
}

int ITrack::setMeterDenominator(int denominator) {
    if (!isValidMeter(kDefaultMeterNumerator, denominator)) return -1;
    setCurrentMeter(currentMeterNumerator, denominator);
    return 0;
}

BarMeterStruct ITrack::barMeter(int bar) {
    return ::barMeter(meterMap, bar, sequenceHeader.division);
}

unsigned ITrack::ticksPerBar(int bar) {
    const BarMeterStruct meter = barMeter(bar);
    currentMeterNumerator = meter.numerator;
    currentMeterDenominator = meter.denominator;
    currentTicksPerBar = static_cast<int>(meter.ticks);
    return meter.ticks;
}

void ITrack::meterAt(int bar, int& numerator, int& denominator) {
    const BarMeterStruct meter = barMeter(bar);
    numerator = meter.numerator;
    denominator = meter.denominator;
}

// The map is in time order, so a bar with several tempo events gives its earliest. Without one,
// event stays unchanged and the result is -1.
int ITrack::tempoChangeInBar(CEvent& event, int bar) {
    for (const TempoMapEntry& entry : tempoMap) {
        if (entry.bar == bar) {
            event = entry.event;
            return 0;
        }
    }
    return -1;
}

int ITrack::rebuildMeterMap() {
    // Bars before the first time signature count as 4/4, whatever meter was asked last.
    meterMap.removeAll();
    const unsigned division = sequenceHeader.division;
    std::uint64_t length = barTicks(division, kDefaultMeterNumerator, kDefaultMeterDenominator);
    std::uint64_t bar = 1;
    std::uint64_t remainder = 0;
    int previous = 0;
    for (const CEvent& event : m_events) {
        // Both storage forms are brought to a delta, and a negative one counts as 0 so that the
        // unsigned sum cannot wrap.
        const int delta = m_absolute ? event.time() - previous : event.time();
        previous = event.time();
        remainder += static_cast<std::uint64_t>(std::max(delta, 0));
        if (remainder >= length) {  // most events stay in their bar: no division
            // With bars of 1920 ticks, a remainder of 6000 moves on 3 bars and leaves 240.
            bar += remainder / length;
            remainder %= length;
        }
        if (!isTimeSignature(event)) continue;
        const int numerator = event.byteAt(3);
        const int denominator = denominatorFromExponent(event.byteAt(4));
        if (!isValidMeter(numerator, denominator)) continue;  // kept in the track, not counted
        // The last valid time signature of the track is therefore the current meter once the map
        // is built.
        setCurrentMeter(numerator, denominator);
        // The remainder is kept: after a change to 3/4 at tick 480 of a bar, the next bar begins
        // 1440 - 480 = 960 ticks later.
        length = barTicks(division, numerator, denominator);
        // Capped one below the largest int, so that bar + 1 still fits.
        const int entryBar = static_cast<int>(std::min<std::uint64_t>(bar, INT32_MAX - 1));
        meterMap.addAsLast(MeterMapEntry{numerator, denominator, entryBar});
    }
    return static_cast<int>(meterMap.numberOfElements());
}

int ITrack::rebuildTempoMap() {
    tempoMap.removeAll();
    // The bars come from meterMap, so rebuildMeterMap must have run first for the same events and
    // division.
    BarWalker walker(meterMap, sequenceHeader.division);
    std::uint64_t time = 0;
    int previous = 0;
    for (const CEvent& event : m_events) {
        const int delta = m_absolute ? event.time() - previous : event.time();
        previous = event.time();
        // Time never runs backwards here, so the walker is asked for times in rising order.
        time += static_cast<std::uint64_t>(std::max(delta, 0));
        if (event.kind() == kKindMeta && event.byteAt(1) == kMetaTempo)
            tempoMap.addAsLast(TempoMapEntry{event, walker.barAt(time)});
    }
    return static_cast<int>(tempoMap.numberOfElements());
}

int ITrack::lastBar() const {
    if (m_events.isEmpty()) return 0;
    // The later of the last event and the end of track counts, and the 0 keeps the cast to
    // unsigned from seeing a negative number.
    const std::uint64_t end = static_cast<std::uint64_t>(
        std::max({endTime(), 0LL, static_cast<long long>(m_endOfTrack)}));
    // In 4/4 at 480, an end at 1920 is bar 2 with 0 ticks and gives 1 bar; an end at 1921 gives 2.
    const BarPositionStruct position = barAtTick(meterMap, end, sequenceHeader.division);
    // An event on a bar line ends the bar before it; events all at 0 lie in bar 1.
    const int bars = position.bar - 1 + (position.ticks > 0 ? 1 : 0);
    return std::max(bars, 1);
}

// Repeats the track's events after themselves, beginning at the bar line that follows its last
// bar. Returns the number of events copied, 0 for a track without events and -1 on failure.
int ITrack::append() {
    const int bars = lastBar();
    if (bars == 0) return 0;
    // Three bars of 4/4 at 480 give the start of bar 4, 5760 ticks.
    const std::uint64_t offset = barStartTick(meterMap, bars + 1, sequenceHeader.division);
    const int wasAbsolute = m_absolute;
    if (toAbsoluteTimes() != 0) return -1;
    const std::size_t count = numberOfEvents();
    int latest = 0;
    for (const CEvent& event : m_events) latest = std::max(latest, event.time());
    // Tested before the first copy is added, so a track that would grow past the largest time
    // keeps its events and returns to the time form it came in.
    if (static_cast<std::uint64_t>(latest) + offset > kMaxEventTime) {
        if (!wasAbsolute) toDeltaTimes();
        return -1;
    }
    // The count was taken before the loop, so the copies appended here are not copied again.
    for (std::size_t position = 1; position <= count; ++position) {
        CEvent copy = m_events.elementAtPosition(position);
        copy.setTime(copy.time() + static_cast<int>(offset));
        m_events.addAsLast(copy);
    }
    toDeltaTimes();
    computeLength();
    return static_cast<int>(count);
}
