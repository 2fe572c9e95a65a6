#include "sequence/ColorFromRgb.hpp"

#include <gtest/gtest.h>

// The packed number holds red in bits 16-23, green in 8-15, blue in 0-7; higher bits are
// not a colour.
TEST(ColorFromRgb, UnpacksBytes) {
    const IColor color = colorFromRgb(0x123456);
    EXPECT_EQ(color.redMix(), 0x12);
    EXPECT_EQ(color.greenMix(), 0x34);
    EXPECT_EQ(color.blueMix(), 0x56);
    EXPECT_EQ(colorFromRgb(static_cast<int>(0xFF00FF00u)), IColor(0, 0xFF, 0));
}
