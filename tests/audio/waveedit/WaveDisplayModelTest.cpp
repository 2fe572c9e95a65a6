// The wave display's geometry and mouse state.

#include "audio/WaveDisplayModel.hpp"

#include <gtest/gtest.h>

#include "tests/audio/waveedit/WaveEditTestSupport.hpp"

using namespace waveedittest;

// Checks how a wave display turns samples into pixels and mouse columns back into sample numbers.
// The free functions for lanes, scale, step and trace points are tested on their own, then the
// model that keeps the wave, size, selection and position. The model needs a wave, a size and then
// updateScale before a click or drag gives a useful sample number. Selection ends and position are
// held in samples, with a pixel column kept beside each.
class WaveDisplayModelTest : public WaveEditLibrary {};

TEST(WaveDisplayGeometry, LanesForMonoAndStereo) {
    struct Case {
        int height;
        bool stereo;
        int left, right;
        double amplitude;
    };
    // Centres are cut to whole pixels while amplitudes keep their fraction: a stereo height of 101
    // gives centres 25 and 75 but an amplitude of 25.25.
    const Case cases[] = {{100, false, 50, 50, 50.0},
                          {101, false, 50, 50, 50.5},
                          {100, true, 25, 75, 25.0},
                          {101, true, 25, 75, 25.25}};
    for (const Case& c : cases) {
        const WaveLanes lanes = waveLanesFor(c.height, c.stereo);
        EXPECT_EQ(lanes.left.centre, c.left) << c.height;
        EXPECT_EQ(lanes.left.amplitude, c.amplitude) << c.height;
        if (c.stereo) EXPECT_EQ(lanes.right.centre, c.right) << c.height;
    }
}

TEST(WaveDisplayGeometry, ScaleAndStep) {
    struct Case {
        std::uint32_t count;
        int width;
        float perPixel;
        int step;
    };
    // The step is the number of columns per sample, cut to a whole and at least 1: 30 samples on
    // 100 pixels give 0.3 per pixel, and 1 / 0.3 = 3.33 becomes 3. An empty wave has scale 0 and
    // must still get step 1.
    const Case cases[] = {{1000, 100, 10.0f, 1},
                          {100, 100, 1.0f, 1},
                          {50, 200, 0.25f, 4},
                          {30, 100, 0.3f, 3},
                          {0, 100, 0.0f, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(samplesPerPixelFor(c.count, c.width), c.perPixel) << c.count;
        EXPECT_EQ(traceStepFor(samplesPerPixelFor(c.count, c.width)), c.step) << c.count;
    }
}

// One point per column for a long wave, from (0, centre); full scale reaches the centre
// plus or minus the amplitude, 8-bit silence lies on the centre.
TEST_F(WaveDisplayModelTest, TracePoints) {
    WaveSamples full;
    for (int i = 0; i < 1000; ++i) full.push_back(i % 2 ? -32768 : 32767);
    auto wide = wave16(full);
    const WaveLane lane{50, 50.0};
    const auto points = tracePoints(*wide->left->sample(), 250, lane);
    ASSERT_EQ(points.size(), 251u);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 50);
    // Positive samples lie below the centre, at larger y: 32767 gives 50 + 49.998, cut to 99, so
    // the trace stays inside a height of 100.
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, static_cast<int>(i - 1));
        // Columns read samples 0, 4, 8 ...: all even, so full positive scale.
        EXPECT_EQ(points[i].y, 99) << i;
    }
    auto silent = waveOf(Bytes(300, 0), 0);
    for (const WavePoint& p : tracePoints(*silent->left->sample(), 100, lane)) EXPECT_EQ(p.y, 50);
    // 25 samples on 100 pixels are 0.25 per pixel, so the step is 4 and 25 columns follow the
    // starting point. Index 2 is therefore column 4, and -32768 reaches 50 - 50 = 0.
    auto shortWave = wave16(WaveSamples(25, -32768));
    const auto sparse = tracePoints(*shortWave->left->sample(), 100, lane);
    ASSERT_EQ(sparse.size(), 1u + 25u);  // every fourth column
    EXPECT_EQ(sparse[2].x, 4);
    EXPECT_EQ(sparse[2].y, 0);
}

TEST_F(WaveDisplayModelTest, WaveWithoutSamplesHasNoTrace) {
    WaveDisplayModel model;
    model.setSize(300, 100);
    EXPECT_FALSE(model.hasTrace());
    WaveStruct empty;  // a sound without a sample (audio off)
    model.setWave(&empty);
    EXPECT_FALSE(model.hasTrace());
    EXPECT_EQ(model.sampleCount(), 0u);
    // With no samples, the scale update and the click must still work and leave the position at 0.
    model.updateScale();
    model.click(150);
    EXPECT_EQ(model.position(), 0);
}

// Drags keep the mouse's order and stay inside the control and the wave, also when the
// pointer leaves it; a click gives at most the sample count.
TEST_F(WaveDisplayModelTest, MouseClampsToControlAndWave) {
    auto wave = wave16(WaveSamples(1000, 0));
    WaveDisplayModel model;
    model.setWave(wave.get());
    model.setSize(100, 50);
    // The click is reported even though no scale has been worked out yet, so its column maps to
    // sample 0.
    EXPECT_EQ(model.click(40), waveDisplayPositionCommand);
    EXPECT_EQ(model.position(), 0);  // before the first repaint
    model.updateScale();

    EXPECT_EQ(model.move(30), 0);  // no button held
    // From here 1000 samples on 100 pixels make 10 per column, so pressing at 60 fixes the first
    // end at 600. Moves change only the second end, and selectionStart and selectionEnd return the
    // two in ascending order.
    model.press(60);
    EXPECT_TRUE(model.dragging());
    EXPECT_EQ(model.move(-25), waveDisplaySelectionCommand);
    EXPECT_EQ(model.selectionFirst(), 600);
    EXPECT_EQ(model.selectionSecond(), 0);
    EXPECT_EQ(model.selectionSecondPixel(), 0);
    EXPECT_EQ(model.selectionStart(), 0);
    EXPECT_EQ(model.selectionEnd(), 600);
    // The pointer is held to the last column, 99, so a drag ends at 990 and not at the sample
    // count.
    model.move(5000);
    EXPECT_EQ(model.selectionSecond(), 990);
    EXPECT_EQ(model.selectionSecondPixel(), 99);
    model.release();
    EXPECT_FALSE(model.dragging());
    EXPECT_TRUE(model.hasSelection());

    struct Case {
        int x, position, pixel;
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{33, 330, 33}, Case{99, 990, 99},
                          Case{100000, 990, 99}}) {
        model.click(c.x);
        EXPECT_EQ(model.position(), c.position) << c.x;
        EXPECT_EQ(model.positionPixel(), c.pixel) << c.x;
    }
    EXPECT_FALSE(model.positionLineShown());
    model.setShowPosition(true);
    EXPECT_TRUE(model.positionLineShown());
    // Clearing the position hides the line although showing it stays switched on.
    model.clearPosition();
    EXPECT_FALSE(model.positionLineShown());
}

TEST_F(WaveDisplayModelTest, SetSelectionAndPositionClampToTheWave) {
    auto wave = wave16(WaveSamples(400, 0));
    WaveDisplayModel model;
    model.setWave(wave.get());
    model.setSize(200, 50);
    model.updateScale();
    // The scale is 2 samples per pixel. An end of 900 is limited to 400, whose column 400 / 2 =
    // 200 lies just outside the control and becomes 199.
    model.setSelection(-5, 900);
    EXPECT_EQ(model.selectionFirst(), 0);
    EXPECT_EQ(model.selectionSecond(), 400);
    EXPECT_EQ(model.selectionSecondPixel(), 199);
    model.setSelection(100, 50);
    EXPECT_EQ(model.selectionFirstPixel(), 50);
    EXPECT_EQ(model.selectionSecondPixel(), 25);
    model.clearSelection();
    EXPECT_FALSE(model.hasSelection());
    model.setPosition(-1);
    EXPECT_EQ(model.position(), 0);
    // The sample count itself is a valid position, one past the last sample, so 401 comes back to
    // 400.
    model.setPosition(401);
    EXPECT_EQ(model.position(), 400);
}
