#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

#include "platform/rtmidi/RtMidiResult.hpp"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The virtual backend offers one port, "MPU-401 Virtual", that can send and receive.
TEST(RtMidiVirtualBackend, OffersTheVirtualPort) {
    RtMidiVirtualBackend backend;
    ASSERT_EQ(backend.ports().size(), 1u);
    EXPECT_EQ(backend.ports()[0].name, "MPU-401 Virtual");
    EXPECT_EQ(backend.ports()[0].capabilities, 3u);
}

// The log keeps what was sent, with its clock time, up to its limit (the newest stay).
TEST(RtMidiVirtualBackend, LogKeepsTheNewestEntries) {
    RtMidiVirtualBackend backend;
    backend.setLogLimit(2);
    for (std::uint8_t key = 1; key <= 3; ++key) {
        const std::uint8_t bytes[] = {0x90, key, 1};
        backend.output(0, bytes, 3, (100 + key) * 1000000LL, 0);
    }
    const std::vector<RtMidiLogEntry> log = backend.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes[1], 2);
    EXPECT_EQ(log[1].clockMs, 103u);
    EXPECT_FALSE(backend.waitForLog(3, 10ms));
    backend.clearLog();
    EXPECT_EQ(backend.logSize(), 0u);
}

// An arranged result is handed out as many times as asked, for its operation only.
TEST(RtMidiVirtualBackend, ArrangedResultCountsDown) {
    RtMidiVirtualBackend backend;
    backend.arrangeResult(RtMidiOperation::enable, RtMidiResult::canOnlyReceive, 2);
    EXPECT_EQ(backend.arrangedResult(RtMidiOperation::disable), RtMidiResult::ok);
    EXPECT_EQ(backend.arrangedResult(RtMidiOperation::enable), RtMidiResult::canOnlyReceive);
    EXPECT_EQ(backend.arrangedResult(RtMidiOperation::enable), RtMidiResult::canOnlyReceive);
    EXPECT_EQ(backend.arrangedResult(RtMidiOperation::enable), RtMidiResult::ok);
}
