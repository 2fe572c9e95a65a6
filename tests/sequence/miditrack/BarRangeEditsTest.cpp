#include "sequence/BarRangeEdits.hpp"

#include <gtest/gtest.h>

#include "sequence/DataFilterCriteria.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"
#include "tests/sequence/miditrack/MidiTrackFixture.hpp"

namespace {

class BarRangeEdits : public MidiTrackFixture {
  protected:
    void TearDown() override {
        primaryFilterCriteria = DataFilterCriteria();
        secondaryFilterCriteria = DataFilterCriteria();
        MidiTrackFixture::TearDown();
    }
};

CEvent program(int value) {
    return eventOf(0, kKindChannel, {0xC0, value});
}
CEvent note(int on, int key = 60) {
    return eventOf(0, kKindChannel, {on ? 0x90 : 0x80, key, on ? 100 : 0});
}

// A track in delta form from absolute times.
void fill(ITrack& track, std::initializer_list<std::pair<int, CEvent>> events) {
    track.toAbsoluteTimes();
    for (const auto& [time, event] : events) {
        CEvent e = event;
        e.setTime(time);
        track.events().addAsLast(e);
    }
    track.toDeltaTimes();
    track.computeLength();
}

std::vector<std::pair<int, Bytes>> contents(const ILinkedSequence<CEvent>& events, bool deltas) {
    std::vector<std::pair<int, Bytes>> out;
    int time = 0;
    for (const CEvent& e : events) {
        time = deltas ? time + e.time() : e.time();
        out.push_back({time, bytesOf(e)});
    }
    return out;
}

}  // namespace

// Copy of bars 2-3 (4/4, 480 ticks) whose first event in bar 2 lies at tick 2000 gives it
// the clip time 80.
TEST_F(BarRangeEdits, CopyTimesAreRelativeToTheFirstBar) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{100, program(1)}, {2000, program(2)}, {4000, program(3)}, {5800, program(4)}});
    ILinkedSequence<CEvent> clip;
    EXPECT_EQ(copyBars(track, clip, 2, 3, 1, 0, 0), 2);
    EXPECT_EQ(contents(clip, false),
              (std::vector<std::pair<int, Bytes>>{{80, {0xC0, 2}}, {2080, {0xC0, 3}}}));
    EXPECT_FALSE(track.isAbsolute());
    EXPECT_EQ(track.numberOfEvents(), 4u);
}

// Cut of bars 2-3 with the gap closed moves an event at 9000 to 5160 in 4/4; with 3/4
// from bar 3, to 5640. The track's end moves with it.
TEST_F(BarRangeEdits, CutClosesTheGapByTheBarsLengths) {
    for (const bool threeFour : {false, true}) {
        meterMap.removeAll();
        if (threeFour) {
            meterMap.addAsLast(MeterMapEntry{4, 4, 1});
            meterMap.addAsLast(MeterMapEntry{3, 4, 3});
        }
        IMidiTrack track(2, nullptr, nullptr);
        fill(track, {{100, program(1)}, {2500, program(2)}, {9000, program(3)}});
        track.setEndOfTrackTime(9500);
        ILinkedSequence<CEvent> clip;
        EXPECT_EQ(cutBars(track, clip, 2, 3, 1, 1, 0, 0, 1), 1);
        const auto left = contents(track.events(), true);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[1].first, threeFour ? 5640 : 5160);
        EXPECT_EQ(track.endOfTrackTime(), threeFour ? 6140u : 5660u);
    }
}

// Delete (toClip 0) leaves the clip as it was; fromBar after toBar removes and copies nothing.
TEST_F(BarRangeEdits, DeleteAndEmptyRangesLeaveTheClip) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{2000, program(2)}});
    ILinkedSequence<CEvent> clip;
    clip.addAsLast(program(9));
    EXPECT_EQ(cutBars(track, clip, 3, 2, 1, 1, 0, 0, 1), 0);
    EXPECT_EQ(copyBars(track, clip, 3, 2, 1, 0, 0), 0);
    EXPECT_TRUE(clip.isEmpty());
    clip.addAsLast(program(9));
    EXPECT_EQ(cutBars(track, clip, 2, 2, 0, 1, 0, 0, 0), 1);
    EXPECT_EQ(clip.numberOfElements(), 1u);
    EXPECT_EQ(track.numberOfEvents(), 0u);
}

// A note copied keeps its note off, clipped to the range's end; a note off whose note on
// lies before the range is left out; at equal times note offs come first.
TEST_F(BarRangeEdits, NotesKeepTheirNoteOffs) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{1800, note(1, 50)},
                 {2000, note(0, 50)},
                 {3000, note(1, 60)},
                 {4000, note(0, 60)},
                 {3840, note(1, 62)},
                 {3840, note(0, 64)}});
    // Bars 2 only: 1920-3839. Note 50 began before; note 60 outlasts the bar.
    ILinkedSequence<CEvent> clip;
    EXPECT_EQ(copyBars(track, clip, 2, 2, 1, 0, 0), 1);
    EXPECT_EQ(contents(clip, false),
              (std::vector<std::pair<int, Bytes>>{{1080, {0x90, 60, 100}}, {1920, {0x80, 60, 0}}}));
}

// A cut takes the note off of a note that outlasts the range out of the track too, and
// leaves the note off of a note begun before the range.
TEST_F(BarRangeEdits, CutLeavesNoHangingNotes) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track,
         {{1800, note(1, 50)}, {2000, note(0, 50)}, {3000, note(1, 60)}, {4000, note(0, 60)}});
    ILinkedSequence<CEvent> clip;
    EXPECT_EQ(cutBars(track, clip, 2, 2, 0, 1, 0, 0, 1), 2);
    EXPECT_EQ(contents(track.events(), true),
              (std::vector<std::pair<int, Bytes>>{{1800, {0x90, 50, 100}}, {2000, {0x80, 50, 0}}}));
    EXPECT_EQ(clip.numberOfElements(), 2u);
}

// With the filter, only notes in its range are taken, and their note offs with them.
TEST_F(BarRangeEdits, FilteredNotesTakeTheirNoteOffs) {
    primaryFilterCriteria.noteLow = 60;
    secondaryFilterCriteria.includeNotes = 0;
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{0, note(1, 50)}, {10, note(1, 60)}, {100, note(0, 50)}, {110, note(0, 60)}});
    ILinkedSequence<CEvent> clip;
    EXPECT_EQ(copyBars(track, clip, 1, 1, 1, 0, 1), 2);
    EXPECT_EQ(contents(clip, false),
              (std::vector<std::pair<int, Bytes>>{{10, {0x90, 60, 100}}, {110, {0x80, 60, 0}}}));
}

// Tempo copies of the conductor's bars go into the clip at their bars' starts, on the
// clip's own time base.
TEST_F(BarRangeEdits, TempoCopiesShareTheClipsBase) {
    tempoMap.addAsLast(TempoMapEntry{eventOf(0, kKindMeta, {0x51, 0x03, 0x07, 0xA1, 0x20}), 3});
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{4000, program(3)}});
    ILinkedSequence<CEvent> clip;
    EXPECT_EQ(copyBars(track, clip, 2, 3, 1, 1, 0), 1);
    ASSERT_EQ(clip.numberOfElements(), 2u);
    EXPECT_EQ(clip.elementAtPosition(1).time(), 0);  // bar 3's start
    EXPECT_EQ(clip.elementAtPosition(1).byteAt(1), kMetaTempo);
    EXPECT_EQ(clip.elementAtPosition(2).time(), 160);
}

// A one-bar clip pasted three times at bar 5 lands in bars 5, 6 and 7; with a gap the
// track's later events, and its end, move three bars on.
TEST_F(BarRangeEdits, PasteRepeatsBarByBar) {
    for (const int merge : {1, 0}) {
        IMidiTrack track(2, nullptr, nullptr);
        fill(track, {{8000, program(7)}});
        track.setEndOfTrackTime(8100);
        ILinkedSequence<CEvent> clip;
        clip.addAsLast(eventOf(100, kKindChannel, {0xC0, 1}));
        EXPECT_EQ(pasteBars(track, clip, 5, 3, merge, 1, 1), 3);
        EXPECT_EQ(track.endOfTrackTime(), merge == 1 ? 8100u : 8100u + 3 * 1920);
        std::vector<int> times;
        for (const auto& [time, bytes] : contents(track.events(), true)) times.push_back(time);
        if (merge == 1)
            EXPECT_EQ(times, (std::vector<int>{7780, 8000, 9700, 11620}));
        else
            EXPECT_EQ(times, (std::vector<int>{7780, 9700, 11620, 8000 + 3 * 1920}));
    }
}

// Pasted events of one time keep their order, and a pasted note on goes after the
// track's own note off of that time.
TEST_F(BarRangeEdits, PasteKeepsOrderAtEqualTimes) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{1920, note(0, 60)}, {1920, program(5)}});
    ILinkedSequence<CEvent> clip;
    CEvent bank = eventOf(0, kKindChannel, {0xB0, 0, 1});
    CEvent prog = eventOf(0, kKindChannel, {0xC0, 2});
    CEvent on = eventOf(0, kKindChannel, {0x90, 60, 90});
    clip.addAsLast(bank);
    clip.addAsLast(prog);
    clip.addAsLast(on);
    EXPECT_EQ(pasteBars(track, clip, 2, 1, 1, 1, 1), 3);
    EXPECT_EQ(contents(track.events(), true),
              (std::vector<std::pair<int, Bytes>>{{1920, {0x80, 60, 0}},
                                                  {1920, {0xB0, 0, 1}},
                                                  {1920, {0xC0, 2}},
                                                  {1920, {0x90, 60, 90}},
                                                  {1920, {0xC0, 5}}}));
}

// A Close Gap cut pasted back with Create gap at the same bar puts every event back at its
// tick and in its order, a note of no length included (on before off), with events in the
// range's first and last bars and a note off at the tick another note starts.
TEST_F(BarRangeEdits, CutWithCloseGapPastedBackWithGapRestoresTheTrack) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{0, program(1)},
                 {1000, note(1, 40)},
                 {1900, note(0, 40)},
                 {1920, program(2)},  // first tick of bar 2
                 {2000, note(1, 60)},
                 {2000, note(0, 60)},  // no length
                 {2400, note(1, 62)},
                 {3000, note(0, 62)},
                 {3000, note(1, 64)},  // the note off before: it ends note 62
                 {5700, note(0, 64)},
                 {5759, program(3)},  // last tick of bar 3
                 {5760, note(1, 60)},
                 {5760, note(0, 60)},
                 {7000, program(4)}});
    const auto before = contents(track.events(), true);
    ILinkedSequence<CEvent> clip;
    EXPECT_EQ(cutBars(track, clip, 2, 3, 1, 1, 0, 0, 1), 8);
    EXPECT_EQ(contents(track.events(), true)[3].first, 1920);  // 5760 moved two bars back
    EXPECT_EQ(pasteBars(track, clip, 2, 1, 0, 1, 1), 8);
    EXPECT_EQ(contents(track.events(), true), before);
}

// Events clear pastes only tempo events, Tempo Changes clear none of them.
TEST_F(BarRangeEdits, PasteHonoursBothBoxes) {
    ILinkedSequence<CEvent> clip;
    clip.addAsLast(eventOf(0, kKindMeta, {0x51, 0x03, 0x07, 0xA1, 0x20}));
    clip.addAsLast(eventOf(10, kKindChannel, {0xC0, 1}));
    clip.addAsLast(eventOf(20, kKindChannel, {0x90, 60, 100}));
    clip.addAsLast(eventOf(30, kKindChannel, {0x80, 60, 0}));
    struct BoxCaseStruct {
        int events, tempo, inserted;
        std::vector<int> times;
    };
    for (const BoxCaseStruct& c : std::vector<BoxCaseStruct>{{1, 1, 4, {1920, 1930, 1940, 1950}},
                                                             {0, 1, 1, {1920}},
                                                             {1, 0, 3, {1930, 1940, 1950}},
                                                             {0, 0, 0, {}}}) {
        IMidiTrack track(2, nullptr, nullptr);
        EXPECT_EQ(pasteBars(track, clip, 2, 1, 1, c.events, c.tempo), c.inserted);
        std::vector<int> times;
        for (const auto& [time, bytes] : contents(track.events(), true)) times.push_back(time);
        EXPECT_EQ(times, c.times) << c.events << c.tempo;
    }
}

// Create gap opens the gap at the paste bar's start: an event of that bar before the clip's
// first event moves on with the rest of the bar.
TEST_F(BarRangeEdits, CreateGapOpensAtTheBarsStart) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{1920 + 50, program(5)}, {1920 + 500, program(6)}});
    ILinkedSequence<CEvent> clip;
    clip.addAsLast(eventOf(300, kKindChannel, {0xC0, 1}));
    EXPECT_EQ(pasteBars(track, clip, 2, 1, 0, 1, 1), 1);
    std::vector<int> times;
    for (const auto& [time, bytes] : contents(track.events(), true)) times.push_back(time);
    EXPECT_EQ(times, (std::vector<int>{2220, 3890, 4340}));
}

// A clip's note of no length keeps its on before its off when pasted among the track's own
// events of that tick; the track's note off ending an earlier note stays first.
TEST_F(BarRangeEdits, NoteOfNoLengthStaysPlayable) {
    IMidiTrack track(2, nullptr, nullptr);
    fill(track, {{1800, note(1, 60)}, {1920, note(0, 60)}});
    ILinkedSequence<CEvent> clip;
    IMidiTrack from(3, nullptr, nullptr);
    fill(from, {{0, note(1, 60)}, {0, note(0, 60)}});
    EXPECT_EQ(copyBars(from, clip, 1, 1, 1, 0, 0), 2);
    EXPECT_EQ(pasteBars(track, clip, 2, 1, 1, 1, 1), 2);
    EXPECT_EQ(contents(track.events(), true),
              (std::vector<std::pair<int, Bytes>>{{1800, {0x90, 60, 100}},
                                                  {1920, {0x80, 60, 0}},
                                                  {1920, {0x90, 60, 100}},
                                                  {1920, {0x80, 60, 0}}}));
}
