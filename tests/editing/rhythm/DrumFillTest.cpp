#include "editing/DrumFill.hpp"

#include "editing/DrumPatternPlayback.hpp"
#include "tests/editing/rhythm/DrumTestSupport.hpp"

namespace {

// A pattern in absolute ticks: note-ons of key 36 at the given ticks, each with its
// note-off 119 ticks later.
std::unique_ptr<IMidiTrack> patternOf(std::vector<int> ticks) {
    auto pattern = std::make_unique<IMidiTrack>(9, nullptr, nullptr);
    pattern->toAbsoluteTimes();
    for (int tick : ticks) {
        CEvent on = channelEvent(0x99, 36, 100), off = channelEvent(0x89, 36, 64);
        pattern->insertEventAfterEqual(on, tick);
        pattern->insertEventAfterEqual(off, tick + 119);
    }
    return pattern;
}

std::vector<int> noteOnTicks(const ITrack& track) {
    std::vector<int> ticks;
    for (const PlacedEvent& e : placedEvents(track))
        if (e.bytes[0] == 0x99) ticks.push_back(e.tick);
    return ticks;
}

class DrumFillTest : public DrumTest {};

}  // namespace

// Each repetition lasts to the end of the bar holding the pattern's last event and stops
// at the last bar of the range, also inside a repetition.
TEST_F(DrumFillTest, RepetitionsFollowThePattern) {
    struct Case {
        const char* name;
        std::vector<int> pattern;
        int from, to;
        std::vector<int> ons;
    } cases[] = {
        {"two bars, 3 to 6", {0, 1920}, 3, 6, {3840, 5760, 7680, 9600}},
        {"one bar, 3 to 6", {0, 960}, 3, 6, {3840, 4800, 5760, 6720, 7680, 8640, 9600, 10560}},
        {"two bars, 3 to 5", {0, 1920}, 3, 5, {3840, 5760, 7680}},
        {"from after to", {0}, 6, 3, {}},
        {"bar 1 to 1", {0, 1920}, 1, 1, {0}},
    };
    for (const auto& c : cases) {
        IMidiTrack target(2, nullptr, nullptr);
        fillTrack(*patternOf(c.pattern), 480, target, 480, {1, c.from, c.to});
        EXPECT_EQ(noteOnTicks(target), c.ons) << c.name;
        EXPECT_FALSE(target.isAbsolute()) << c.name;
        EXPECT_EQ(target.playbackList().numberOfElements(), target.numberOfEvents()) << c.name;
    }
}

// At division 96 the pattern's 480 ticks shrink by 0.2; with a 3/4 bar in the range every
// bar of each repetition takes its own length.
TEST_F(DrumFillTest, DivisionAndMeterChanges) {
    sequenceHeader.division = 96;
    IMidiTrack target(2, nullptr, nullptr);
    fillTrack(*patternOf({0, 120}), 480, target, 96, {1, 2, 3});
    EXPECT_EQ(noteOnTicks(target), (std::vector<int>{384, 408, 768, 792}));
    EXPECT_EQ(placedEvents(target)[1], (PlacedEvent{384 + 23, {0x89, 36, 64}}));

    meterFrom(1, 4, 4);
    meterFrom(3, 3, 4);
    meterFrom(5, 4, 4);
    IMidiTrack metered(3, nullptr, nullptr);
    // A note in the pattern's fourth beat lies in the next bar of a 3/4 repetition.
    fillTrack(*patternOf({0, 3 * 480}), 480, metered, 480, {1, 2, 6});
    // Bar 2 (4/4) holds the whole pattern; from bar 3 (3/4) its second note falls on bar
    // 4's first beat, so that repetition spans bars 3-4; bars 5 and 6 are 4/4 again.
    EXPECT_EQ(noteOnTicks(metered), (std::vector<int>{1920, 1920 + 1440, 3840, 3840 + 1440, 6720,
                                                      6720 + 1440, 8640, 8640 + 1440}));
}

// Copies of one tick keep their order and follow the target's own events of that tick;
// the target's other events stay.
TEST_F(DrumFillTest, StableInsertAfterTheTargetsEvents) {
    IMidiTrack pattern(9, nullptr, nullptr);
    pattern.toAbsoluteTimes();
    addAt(pattern, 0, 0x99, 36, 1);
    addAt(pattern, 0, 0x99, 38, 2);
    addAt(pattern, 0, 0x99, 42, 3);
    IMidiTrack target(2, nullptr, nullptr);
    target.toAbsoluteTimes();
    addAt(target, 0, 0xC9, 5, 0);
    addAt(target, 1920, 0xB9, 7, 100);
    addAt(target, 3000, 0x99, 50, 9);
    target.toDeltaTimes();
    fillTrack(pattern, 480, target, 480, {1, 1, 2});
    EXPECT_EQ(placedEvents(target), (std::vector<PlacedEvent>{{0, {0xC9, 5, 0}},
                                                              {0, {0x99, 36, 1}},
                                                              {0, {0x99, 38, 2}},
                                                              {0, {0x99, 42, 3}},
                                                              {1920, {0xB9, 7, 100}},
                                                              {1920, {0x99, 36, 1}},
                                                              {1920, {0x99, 38, 2}},
                                                              {1920, {0x99, 42, 3}},
                                                              {3000, {0x99, 50, 9}}}));
    EXPECT_EQ(target.lastBar(), 2);
}

// Playing mutes every track, keeping each one's mute, and appends a copy at the
// sequence's division; the end takes it out and gives every mute back.
TEST_F(DrumFillTest, PlaybackCopyAndMutes) {
    IMidiTrack first(1, nullptr, nullptr), second(2, nullptr, nullptr), third(3, nullptr, nullptr);
    second.setMute(1);
    ISequence<IMidiTrack*> sequence;
    for (IMidiTrack* track : {&first, &second, &third}) sequence.addAsLast(track);
    auto pattern = patternOf({0, 480});
    pattern->setPort(2);
    DrumPatternPlayback playback(sequence);
    playback.begin(*pattern, 480, 96, nullptr);
    ASSERT_EQ(sequence.numberOfElements(), 4u);
    const IMidiTrack* copy = sequence.lastElement();
    EXPECT_EQ(copy, playback.copy());
    EXPECT_EQ(copy->trackNumber(), 4);
    EXPECT_EQ(copy->port(), 2);
    EXPECT_EQ(noteOnTicks(*copy), (std::vector<int>{0, 96}));
    EXPECT_EQ(placedEvents(*copy)[1].tick, 23);
    for (IMidiTrack* track : {&first, &second, &third}) EXPECT_EQ(track->isMuted(), 1);
    EXPECT_EQ(placedEvents(*pattern)[2].tick, 480);  // the pattern itself is unchanged
    playback.end();
    ASSERT_EQ(sequence.numberOfElements(), 3u);
    EXPECT_EQ(first.isMuted(), 0);
    EXPECT_EQ(second.isMuted(), 1);
    EXPECT_EQ(third.isMuted(), 0);
    EXPECT_FALSE(playback.isActive());
}
