// One editor command on a wave: which commands recompute the duration (also when their
// dialog was cancelled or the selection fails the range check), the dialogs' answers, and
// a wave without samples left alone.

#include "audio/WaveEditorCommands.hpp"

#include "audio/WaveEditorConstants.hpp"
#include "tests/audio/waveedit/WaveEditTestSupport.hpp"

using namespace waveedittest;

class WaveEditorCommands : public WaveEditLibrary {};

// Copy and Volume keep the duration; every other command sets it to count / rate, even when
// it changed nothing.
TEST_F(WaveEditorCommands, DurationAfterEachCommand) {
    const struct {
        unsigned long id;
        bool recomputed;
    } cases[] = {
        {kWaveCopyCommand, false},  {kWaveVolumeCommand, false}, {kWaveCutCommand, true},
        {kWaveDeleteCommand, true}, {kWavePasteCommand, true},   {kWaveStretchCommand, true},
        {kWaveEchoCommand, true},   {kWavePongCommand, true},    {kWaveRobotzCommand, true},
        {kWaveFadeInCommand, true}, {kWaveFadeOutCommand, true}, {kWaveSineCommand, true},
        {kWaveSquareCommand, true}, {kWaveSawCommand, true},     {kWaveTriangleCommand, true},
        {kWaveDelayMenu, false}};
    for (const auto& c : cases) {
        auto wave = wave16(ramp(2205), {}, 22050);
        wave->left->setDuration(99.0f);
        WaveSamples clipboard;
        WaveCommandInput input;
        input.id = c.id;
        input.start = 10;
        input.end = 5000;  // past the end: nothing runs but Copy and Paste
        input.accepted = false;
        const WaveCommandResult result = runWaveCommand(*wave, input, clipboard);
        EXPECT_TRUE(result.failure.empty());
        EXPECT_FLOAT_EQ(wave->left->duration(), c.recomputed ? 0.1f : 99.0f) << c.id;
        EXPECT_EQ(IWaveEditBuffer(*wave).left, ramp(2205)) << c.id;
    }
}

// Volume and the generators run only when their dialog was accepted, with its values.
TEST_F(WaveEditorCommands, DialogAnswersDecide) {
    for (bool accepted : {false, true}) {
        auto wave = wave16(WaveSamples(100, 1000), {}, 44100);
        WaveSamples clipboard;
        WaveCommandInput volume{kWaveVolumeCommand, 10, 20, -1, accepted, 300};
        EXPECT_EQ(runWaveCommand(*wave, volume, clipboard).stored, accepted);
        EXPECT_EQ(IWaveEditBuffer(*wave).left[15], accepted ? 3000 : 1000);
        WaveCommandInput square{kWaveSquareCommand, 30, 90, -1, accepted, 100, 441, 441};
        runWaveCommand(*wave, square, clipboard);
        EXPECT_EQ(IWaveEditBuffer(*wave).left[30], accepted ? 30000 : 1000);
    }
}

// A wave with no sample, or a length without data, is never stored into: not even Paste
// of a full clipboard.
TEST_F(WaveEditorCommands, WaveWithoutSamplesIsLeftAlone) {
    WaveStruct bare;
    WaveSamples clipboard = ramp(50);
    EXPECT_TRUE(waveHasNoSamples(bare));
    EXPECT_FALSE(runWaveCommand(bare, {kWavePasteCommand, 0, 0, 0}, clipboard).stored);
    EXPECT_EQ(bare.left->sample(), nullptr);

    audioFailNextAllocations(1);
    WaveStruct silent;
    const Bytes bytes = bytes16(ramp(40));
    EXPECT_FALSE(silent.left->takeSamples(bytes.data(), 80, 22050, sampleFlag16Bit, 0));
    EXPECT_TRUE(waveHasNoSamples(silent));
    for (unsigned long id : {kWavePasteCommand, kWaveDeleteCommand, kWaveStretchCommand}) {
        EXPECT_FALSE(runWaveCommand(silent, {id, 0, 0, 0}, clipboard).stored) << id;
        EXPECT_EQ(silent.left->sample()->length, 80u);
        EXPECT_EQ(silent.left->sample()->data, nullptr);
    }
    // A wave cut down to nothing still takes a Paste.
    auto emptied = wave16(ramp(10));
    runWaveCommand(*emptied, {kWaveCutCommand, 0, 10}, clipboard);
    EXPECT_FALSE(waveHasNoSamples(*emptied));
    EXPECT_TRUE(runWaveCommand(*emptied, {kWavePasteCommand, 0, 0, -1}, clipboard).stored);
    EXPECT_EQ(IWaveEditBuffer(*emptied).left, ramp(10));
}

// The status line names width, channels, the voice's frequency, seconds and position.
TEST_F(WaveEditorCommands, StatusText) {
    auto mono8 = waveOf(Bytes(11025, 0), 0);
    mono8->left->setDuration(0.5f);
    EXPECT_EQ(waveStatusText(*mono8, 22050, -1),
              "8 bit Mono  22050hz   Seconds:0.50  Position: -1");
    auto stereo = waveOf(bytes16(ramp(4)), sampleFlag16Bit | sampleFlagStereo, bytes16(ramp(4)));
    stereo->left->setDuration(1.0f / 3.0f);
    EXPECT_EQ(waveStatusText(*stereo, 0, 3), "16 bit Stereo  0hz   Seconds:0.33  Position: 3");
}
