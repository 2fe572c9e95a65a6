#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "sequence/IMidiTrack.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

EventListTimeBase fourFourThenThreeFour() {
    EventListTimeBase base;
    base.division = 480;
    base.meterMap.addAsLast({4, 4, 1});
    base.meterMap.addAsLast({3, 4, 3});
    return base;
}

CEvent textEvent(int time, const char* text) {
    CEvent event = makeEvent(time, kKindMeta, {0x01, static_cast<int>(std::strlen(text))});
    for (const char* c = text; *c; ++c) event.bytes().addAsLast(static_cast<unsigned char>(*c));
    return event;
}

// Track 3 in delta form: bar 3 starts at 3840, bar 100 at 3840 + 97 x 1440 = 143520.
void fill(IMidiTrack& track) {
    track.appendEvent(noteOn(0, 60, 100, 1));                         // 1 tick 0
    track.appendEvent(makeEvent(480, kKindChannel, {0x81, 60, 64}));  // 2 note-off
    track.appendEvent(makeEvent(0, kKindMeta, {0x21, 0x01, 0x00}));   // 3 unknown meta
    track.appendEvent(makeEvent(3845, kKindChannel, {0xB1, 7, 90}));  // 4 tick 4325
    track.appendEvent(noteOn(0, 60, 0, 1));                           // 5 velocity 0
    track.appendEvent(textEvent(139205, "a~b"));                      // 6 tick 143530
    track.appendEvent(makeEvent(0, kKindChannel, {0x05, 1}));         // 7 unknown event
}

}  // namespace

// Note-offs, note-ons of velocity 0 and unknown events get no row; the others keep their
// position among all events and their place in bars of the meter map.
TEST(IMidiTrackEventList, RowsSkipHiddenEventsAndCountBarsOfTheMeterMap) {
    IMidiTrack track(3, nullptr, nullptr);
    fill(track);
    const EventListTimeBase base = fourFourThenThreeFour();
    EventListRows rows;
    std::atomic<bool> stop{false};
    ASSERT_TRUE(track.eventListText(rows, stop, nullptr));
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> texts;
    for (const EventListRowStruct& row : rows)
        texts.emplace_back(track.eventRowText(row, base).c_str());
    EXPECT_EQ(texts[0], "01:01:000    ~ 2 ~ 0 ~ 3 ~ Note On ~ 2 ~ 0x91 C5 0x64  ~ 1");
    EXPECT_EQ(texts[1], "03:02:005    ~ 2 ~ 3845 ~ 3 ~ Controller ~ 2 ~ 0xB1 0x07 0x5A  ~ 4");
    EXPECT_EQ(texts[2], "100:01:010    ~ 2 ~ 139205 ~ 5 ~ Text ~  ~ a~~b ~ 6");
}

// A set stop flag ends the build with no answer of rows.
TEST(IMidiTrackEventList, StopsWhenAsked) {
    IMidiTrack track(2, nullptr, nullptr);
    for (int i = 0; i < 20000; ++i) track.appendEvent(noteOn(1));
    EventListRows rows;
    std::atomic<bool> stop{true};
    int progressCalls = 0;
    EXPECT_FALSE(track.eventListText(rows, stop, [&](int) { ++progressCalls; }));
    EXPECT_LT(rows.size(), 20000u);
    EXPECT_EQ(progressCalls, 0);
}
