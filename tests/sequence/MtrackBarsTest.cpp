// The bar arithmetic and the meter and tempo maps as members of every track.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sequence/Mtrack.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

class ITrackBars : public SequenceStateTest {
  protected:
    static void setMeters(std::initializer_list<MeterMapEntry> entries) {
        meterMap.removeAll();
        for (const MeterMapEntry& entry : entries) meterMap.addAsLast(entry);
    }
    // A track in delta form whose events lie at the given absolute times.
    static ITrack trackAt(std::initializer_list<int> times) {
        ITrack track(2);
        int previous = 0;
        for (int t : times) {
            track.appendEvent(noteOn(t - previous));
            previous = t;
        }
        return track;
    }
};

}  // namespace

// With an empty meter map every bar is 4/4: 1920 ticks at 480 per quarter.
TEST_F(ITrackBars, EmptyMapIsFourFour) {
    for (int bar : {1, 2, 100}) EXPECT_EQ(ITrack::ticksPerBar(bar), 1920u);
    int numerator = 0, denominator = 0;
    ITrack::meterAt(7, numerator, denominator);
    EXPECT_EQ(numerator, 4);
    EXPECT_EQ(denominator, 4);
}

// The bar length is division x 4 / denominator x numerator.
TEST_F(ITrackBars, BarLengthsOfMeters) {
    const struct {
        int numerator, denominator, division;
        unsigned ticks;
    } cases[] = {{4, 4, 480, 1920}, {3, 4, 480, 1440}, {6, 8, 480, 1440}, {7, 16, 480, 840},
                 {5, 32, 480, 300}, {2, 2, 96, 384},   {1, 64, 480, 30},  {9, 8, 120, 540}};
    for (const auto& c : cases) {
        sequenceHeader.division = static_cast<std::uint16_t>(c.division);
        setMeters({{c.numerator, c.denominator, 1}});
        EXPECT_EQ(ITrack::ticksPerBar(3), c.ticks) << c.numerator << "/" << c.denominator;
    }
}

// A single entry at bar 1 gives every bar its meter.
TEST_F(ITrackBars, SingleEntryAppliesToEveryBar) {
    setMeters({{3, 4, 1}});
    for (int bar : {1, 2, 50}) EXPECT_EQ(ITrack::ticksPerBar(bar), 1440u);
}

// A bar takes the entry of its own bar, else the last one before it; bars before the
// first entry are 4/4.
TEST_F(ITrackBars, MeterLookupBetweenEntries) {
    setMeters({{4, 4, 1}, {3, 4, 5}, {7, 8, 9}});
    const struct {
        int bar;
        unsigned ticks;
    } cases[] = {{1, 1920}, {4, 1920}, {5, 1440}, {8, 1440}, {9, 1680}, {400, 1680}};
    for (const auto& c : cases) EXPECT_EQ(ITrack::ticksPerBar(c.bar), c.ticks) << c.bar;
    setMeters({{3, 4, 3}});
    EXPECT_EQ(ITrack::ticksPerBar(1), 1920u);
    EXPECT_EQ(ITrack::ticksPerBar(2), 1920u);
    EXPECT_EQ(ITrack::ticksPerBar(3), 1440u);
}

// ticksPerBar leaves the bar's meter as the current meter; meterAt does not change it.
TEST_F(ITrackBars, TicksPerBarSetsCurrentMeter) {
    setMeters({{4, 4, 1}, {3, 4, 5}});
    EXPECT_EQ(ITrack::ticksPerBar(9), 1440u);
    EXPECT_EQ(currentTicksPerBar, 1440);
    EXPECT_EQ(currentMeterNumerator, 3);
    EXPECT_EQ(currentMeterDenominator, 4);
    int numerator = 0, denominator = 0;
    ITrack::meterAt(2, numerator, denominator);
    EXPECT_EQ(numerator, 4);
    EXPECT_EQ(currentMeterNumerator, 3);
    const BarMeterStruct meter = ITrack::barMeter(2);
    EXPECT_EQ(meter.ticks, 1920u);
    EXPECT_EQ(currentTicksPerBar, 1440);
}

// The setters refuse a numerator of 0 and denominators that are no power of two up to 64.
TEST_F(ITrackBars, MeterSettersRefuseUnusableValues) {
    for (int numerator : {0, -1, 256}) EXPECT_EQ(ITrack::setMeterNumerator(numerator), -1);
    for (int denominator : {0, 3, 128, -4}) EXPECT_EQ(ITrack::setMeterDenominator(denominator), -1);
    EXPECT_EQ(currentMeterNumerator, 4);
    EXPECT_EQ(currentMeterDenominator, 4);
    EXPECT_EQ(ITrack::setMeterNumerator(3), 0);
    EXPECT_EQ(ITrack::setMeterDenominator(8), 0);
    EXPECT_EQ(currentTicksPerBar, 720);
}

// Rebuilding from 3/4 at 0, tempo at 1440, 4/4 at 2880 and tempo at 4800 gives meters in
// bars 1 and 3 and tempos in bars 2 and 4.
TEST_F(ITrackBars, RebuildMapsFromConductorTrack) {
    ITrack conductor(1);
    conductor.appendEvent(timeSignature(0, 3, 2));
    conductor.appendEvent(tempoEvent(1440, 600000));
    conductor.appendEvent(timeSignature(1440, 4, 2));
    conductor.appendEvent(tempoEvent(1920, 400000));
    EXPECT_EQ(conductor.rebuildMeterMap(), 2);
    ASSERT_EQ(meterMap.numberOfElements(), 2u);
    const MeterMapEntry& first = meterMap.elementAtPosition(1);
    const MeterMapEntry& second = meterMap.elementAtPosition(2);
    EXPECT_EQ((std::vector<int>{first.numerator, first.denominator, first.bar}),
              (std::vector<int>{3, 4, 1}));
    EXPECT_EQ((std::vector<int>{second.numerator, second.denominator, second.bar}),
              (std::vector<int>{4, 4, 3}));
    EXPECT_EQ(conductor.rebuildTempoMap(), 2);
    EXPECT_EQ(tempoMap.elementAtPosition(1).bar, 2);
    EXPECT_EQ(tempoMap.elementAtPosition(2).bar, 4);

    CEvent found;
    EXPECT_EQ(ITrack::tempoChangeInBar(found, 4), 0);
    EXPECT_EQ(found, tempoEvent(1920, 400000));
}

// The rebuild counts bars before the first time signature as 4/4, whatever meter the last
// lookup left behind.
TEST_F(ITrackBars, RebuildStartsFromFourFour) {
    setMeters({{3, 4, 1}});
    ITrack::ticksPerBar(1);  // leaves 3/4 as the current meter
    ITrack conductor(1);
    conductor.appendEvent(tempoEvent(0));
    conductor.appendEvent(timeSignature(3840, 6, 3));
    EXPECT_EQ(conductor.rebuildMeterMap(), 1);
    EXPECT_EQ(meterMap.firstElement().bar, 3);
    EXPECT_EQ(currentMeterNumerator, 6);
    EXPECT_EQ(currentMeterDenominator, 8);
}

// A rebuild without time signatures leaves the current meter as it was.
TEST_F(ITrackBars, RebuildWithoutTimeSignaturesKeepsCurrentMeter) {
    ITrack::setMeterNumerator(3);
    ITrack conductor(1);
    conductor.appendEvent(tempoEvent(0));
    EXPECT_EQ(conductor.rebuildMeterMap(), 0);
    EXPECT_EQ(currentMeterNumerator, 3);
}

// Time signatures the bar arithmetic cannot use stay out of the map; bars go on counting.
TEST_F(ITrackBars, RebuildSkipsUnusableTimeSignatures) {
    ITrack conductor(1);
    conductor.appendEvent(timeSignature(0, 0, 2));
    conductor.appendEvent(timeSignature(0, 3, 31));
    conductor.appendEvent(makeEvent(0, kKindMeta, {0x58, 0x01}));
    conductor.appendEvent(timeSignature(1920, 2, 2));
    EXPECT_EQ(conductor.rebuildMeterMap(), 1);
    EXPECT_EQ(meterMap.firstElement().bar, 2);
    EXPECT_EQ(ITrack::ticksPerBar(2), 960u);
    EXPECT_EQ(conductor.numberOfEvents(), 4u);
}

// Tempo entries follow the bars of the meter map even when a delta spans many bars.
TEST_F(ITrackBars, TempoBarsAcrossMeterChanges) {
    ITrack conductor(1);
    conductor.appendEvent(timeSignature(0, 3, 2));
    conductor.appendEvent(timeSignature(1440 * 4, 2, 2));  // bar 5
    conductor.appendEvent(tempoEvent(960 * 10 + 1));       // bar 15, one tick in
    conductor.rebuildMeterMap();
    conductor.rebuildTempoMap();
    ASSERT_EQ(tempoMap.numberOfElements(), 1u);
    EXPECT_EQ(tempoMap.firstElement().bar, 15);
}

// tempoChangeInBar gives -1 for a bar without a tempo event and leaves the event as it was.
TEST_F(ITrackBars, TempoChangeInBarWithoutEntry) {
    tempoMap.addAsLast(TempoMapEntry{tempoEvent(0), 2});
    CEvent event = noteOn(5);
    EXPECT_EQ(ITrack::tempoChangeInBar(event, 3), -1);
    EXPECT_EQ(event, noteOn(5));
}

// lastBar: an event on a bar line ends the bar before it; events at 0 lie in bar 1; an
// empty track has none.
TEST_F(ITrackBars, LastBar) {
    const struct {
        std::vector<int> times;
        int bar;
    } cases[] = {{{}, 0},     {{0}, 1},         {{0, 0}, 1}, {{1920}, 1},
                 {{1921}, 2}, {{100, 3840}, 2}, {{3841}, 3}, {{1919}, 1}};
    for (const auto& c : cases) {
        ITrack track(2);
        int previous = 0;
        for (int t : c.times) {
            track.appendEvent(noteOn(t - previous));
            previous = t;
        }
        EXPECT_EQ(track.lastBar(), c.bar) << (c.times.empty() ? -1 : c.times.back());
        track.toAbsoluteTimes();
        EXPECT_EQ(track.lastBar(), c.bar);
    }
}

// lastBar follows the meter map: 3/4 from bar 2.
TEST_F(ITrackBars, LastBarFollowsMeters) {
    setMeters({{4, 4, 1}, {3, 4, 2}});
    EXPECT_EQ(trackAt({1920 + 1440}).lastBar(), 2);
    EXPECT_EQ(trackAt({1920 + 1441}).lastBar(), 3);
}

// A bar walk over a huge time in tiny bars ends at once rather than bar by bar.
TEST_F(ITrackBars, LastBarOfTinyBarsEnds) {
    sequenceHeader.division = 1;
    setMeters({{1, 64, 1}});  // a bar of less than one tick counts as one tick
    EXPECT_EQ(trackAt({kMaxEventTime}).lastBar(), kMaxEventTime);
}

// append repeats the content from the bar after the last one and returns its count.
TEST_F(ITrackBars, AppendRepeatsAfterLastBar) {
    ITrack track = trackAt({0, 960, 2000});  // last bar 2, so the copy starts at 3840
    EXPECT_EQ(track.append(), 3);
    EXPECT_EQ(track.isAbsolute(), 0);
    track.toAbsoluteTimes();
    EXPECT_EQ(eventTimes(track), (std::vector<int>{0, 960, 2000, 3840, 4800, 5840}));
    track.toDeltaTimes();
    const int length = track.trackLength();
    EXPECT_EQ(track.computeLength(), length);
}

// append refuses to create times a variable-length quantity cannot hold, changing nothing.
TEST_F(ITrackBars, AppendRefusesUncodableTimes) {
    ITrack track = trackAt({0, kMaxEventTime - 10});
    const std::vector<int> before = eventTimes(track);
    EXPECT_EQ(track.append(), -1);
    EXPECT_EQ(eventTimes(track), before);
    EXPECT_EQ(track.isAbsolute(), 0);
    EXPECT_EQ(ITrack(2).append(), 0);
}

// The program-wide objects are the same whichever track is asked.
TEST_F(ITrackBars, ProgramWideObjects) {
    ITrack a(1), b(7);
    EXPECT_EQ(a.header(), b.header());
    EXPECT_EQ(a.header()->division, 480);
    EXPECT_EQ(a.header()->id, "MThd");
    EXPECT_EQ(a.sysExList(), &globalSysExList);
    commentsText = "notes";
    copyrightText = "(c)";
    EXPECT_EQ(b.comments(), "notes");
    EXPECT_EQ(b.copyright(), "(c)");
}

// Worker threads read bar lengths through barMeter while the GUI thread calls ticksPerBar:
// neither touches what the other writes without an atomic.
TEST_F(ITrackBars, BarMeterFromWorkersWhileGuiSetsCurrentMeter) {
    setMeters({{4, 4, 1}, {3, 4, 5}});
    std::atomic<bool> wrong{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&wrong] {
            for (int i = 0; i < 20000; ++i) {
                const BarMeterStruct meter = ITrack::barMeter(1 + i % 9);
                if (meter.ticks != (i % 9 < 4 ? 1920u : 1440u)) wrong = true;
            }
        });
    for (int i = 0; i < 20000; ++i) ITrack::ticksPerBar(1 + i % 9);
    for (std::thread& worker : workers) worker.join();
    EXPECT_FALSE(wrong);
}
