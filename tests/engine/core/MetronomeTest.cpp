#include "engine/core/Metronome.hpp"

#include <gtest/gtest.h>

#include "EngineFakes.hpp"

namespace {
class CountingWave : public IWaveClick {
  public:
    void restart() override { ++restarts; }
    void restartAt(std::int64_t dueNs) override { restartedAt.push_back(dueNs); }
    int restarts = 0;
    std::vector<std::int64_t> restartedAt;
};
}  // namespace

// The MIDI click is a note pair on the click channel whose note-off ends within the beat.
TEST(Metronome, MidiClickNoteOffEndsWithinTheBeat) {
    struct Case {
        std::int64_t beatUs;
        std::int32_t length;
    };
    const Case cases[] = {{500000, 250}, {250000, 125}, {2000000, 900}, {1000, 1}};
    Metronome metronome;
    metronome.setMidiClick(9, 60, 100);
    for (const Case& c : cases) {
        MidiMessageStruct pair[2];
        metronome.clickPair(7000, c.beatUs, 5, pair);
        EXPECT_EQ(pair[0].status, 0x99);
        EXPECT_EQ(pair[0].data1, 60);
        EXPECT_EQ(pair[0].data2, 100);
        EXPECT_EQ(pair[0].time, 7000);
        EXPECT_EQ(pair[1].status, 0x89);
        EXPECT_EQ(pair[1].time - pair[0].time, c.length) << c.beatUs;
        EXPECT_EQ(pair[1].instance, 5u);
    }
}

// Disabled, nothing sounds; enabled, the chosen click sounds (MIDI or wave, not both).
TEST(Metronome, ClickSoundsOnlyTheChosenSoundWhenEnabled) {
    Metronome metronome;
    RecordingSender sender;
    CountingWave wave;
    metronome.click(0, 500000, 1, sender, &wave);
    EXPECT_TRUE(sender.sent.empty());
    metronome.enable(true);
    metronome.click(0, 500000, 1, sender, &wave);
    EXPECT_EQ(sender.sendSizes, (std::vector<int>{2}));
    metronome.useWaveClick(true);
    metronome.click(0, 500000, 1, sender, &wave);
    EXPECT_EQ(wave.restarts, 1);
    EXPECT_EQ(sender.sendSizes.size(), 1u);
}

// Click settings outside the MIDI ranges are clamped.
TEST(Metronome, ClickSettingsAreClamped) {
    Metronome metronome;
    metronome.setMidiClick(20, 200, -4);
    MidiMessageStruct pair[2];
    metronome.clickPair(0, 500000, 0, pair);
    EXPECT_EQ(pair[0].status, 0x9F);
    EXPECT_EQ(pair[0].data1, 127);
    EXPECT_EQ(pair[0].data2, 0);
}

// A click handed over ahead: the MIDI note-on at the beat's time and withdrawable, its
// note-off half a beat later and not, so that a withdrawal never leaves it sounding; the
// wave restarts at the beat's time; nothing while the metronome is off.
TEST(Metronome, ClickHandedAheadKeepsItsTimes) {
    Metronome metronome;
    metronome.setMidiClick(9, 60, 100);
    RecordingSender sender;
    CountingWave wave;
    metronome.clickAt(1'000'000'123, 500000, 7, sender, &wave);
    EXPECT_TRUE(sender.ahead.empty());
    metronome.enable(true);
    metronome.clickAt(1'000'000'123, 500000, 7, sender, &wave);
    ASSERT_EQ(sender.ahead.size(), 2u);
    EXPECT_EQ(sender.ahead[0].message.status, 0x99);
    EXPECT_EQ(sender.ahead[0].dueNs, 1'000'000'123);
    EXPECT_TRUE(sender.ahead[0].withdrawable);
    EXPECT_EQ(sender.ahead[1].message.status, 0x89);
    EXPECT_EQ(sender.ahead[1].dueNs, 1'250'000'123);
    EXPECT_FALSE(sender.ahead[1].withdrawable);
    metronome.useWaveClick(true);
    metronome.clickAt(2'000'000'000, 500000, 7, sender, &wave);
    EXPECT_EQ(wave.restartedAt, (std::vector<std::int64_t>{2'000'000'000}));
    EXPECT_EQ(sender.ahead.size(), 2u);
}
