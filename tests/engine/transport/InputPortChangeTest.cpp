// The engine's input thread follows the selected input: after a change it listens to the
// new port, and its stop still wakes it.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/base/ISequence.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "sequence/IMidiTrack.hpp"

namespace {

using namespace std::chrono_literals;

// Thru is on by default, so a note from the listened port comes back on the output.
TEST(InputPortChange, EngineListensToTheNewPortAndStillStops) {
    auto owned = std::make_unique<RtMidiVirtualBackend>(
        std::vector<RtMidiPort>{{"MPU Keys A", 3}, {"MPU Keys B", 3}});
    RtMidiVirtualBackend* backend = owned.get();
    ASSERT_EQ(rtmidiInstallBackend(std::move(owned)), 0);
    {
        IRealTimeMidi wrapper(0, 0);
        for (int result : {wrapper.enableHardware(), wrapper.createApplicationInstances(),
                           wrapper.startTimer(), wrapper.linkInstances()})
            ASSERT_EQ(result, 0);
        wrapper.selectInput(IString("MPU Keys A"));
        wrapper.selectOutput(IString("MPU Keys A"));
        IObjectWindow owner(15000);
        IMidiTrack conductor(1, nullptr, &wrapper);
        ISequence<IMidiTrack*> tracks;
        tracks.addAsLast(&conductor);
        auto transport = std::make_unique<IMidiTimerServices>(&tracks, &wrapper, &owner);
        std::this_thread::sleep_for(50ms);  // the input thread now waits on port A

        wrapper.selectInput(IString("MPU Keys B"));
        std::this_thread::sleep_for(50ms);
        backend->injectInput(1, {0x90, 60, 100});
        EXPECT_TRUE(backend->waitForLog(1, 2000ms)) << "a note on the new input did not pass";

        auto stopped = std::async(std::launch::async, [&] { transport.reset(); });
        EXPECT_EQ(stopped.wait_for(5s), std::future_status::ready)
            << "the engine's stop did not wake its input thread";
        stopped.wait();
    }
    rtmidiShutdown();
}

}  // namespace
