#include "engine/core/StepDeadline.hpp"

#include <gtest/gtest.h>

// Deadlines stay on the grid of the start however late each sleep wakes.
TEST(StepDeadline, OvershootDoesNotShiftLaterDeadlines) {
    StepDeadline deadline;
    deadline.start(1000, 5);
    std::int64_t now = 1000;
    for (int step = 1; step <= 1000; ++step) {
        now = deadline.deadline() + (step % 3);  // every wake-up 0-2 ms late
        ASSERT_EQ(deadline.next(now), 1000 + 5 * step);
    }
}

// A step far behind runs at once and the next deadline is the next grid point after it.
TEST(StepDeadline, LateStepSkipsMissedGridPoints) {
    StepDeadline deadline;
    deadline.start(0, 5);
    EXPECT_EQ(deadline.next(23), 25);
    EXPECT_EQ(deadline.next(25), 30);
    EXPECT_EQ(deadline.next(30), 35);
}
