/*
 * Checks that a frame's flashing state starts off, stays on through a change of title, and ends
 * without losing the new title.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"

using controltest::Stage;

// Flashing is on from beginFlashing to endFlashing.
TEST(IFrameWindow, FlashesUntilEnded) {
    Stage stage;
    EXPECT_FALSE(stage.frame.isFlashing());
    stage.frame.beginFlashing();
    stage.frame.setTitle("Secondary Filter");
    EXPECT_TRUE(stage.frame.isFlashing());
    stage.frame.endFlashing();
    EXPECT_FALSE(stage.frame.isFlashing());
    EXPECT_EQ(stage.frame.title(), "Secondary Filter");
}
