#include "platform/mci/IMciAmpMixerDevice.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/mci/MciTakeFixture.hpp"

namespace {

struct FormatCase {
    std::uint32_t bits, rate, channels;
};

constexpr FormatCase kFormats[] = {
    {8, 11025, 1},  {8, 11025, 2},  {8, 22050, 1},  {8, 22050, 2},  {8, 44100, 1},  {8, 44100, 2},
    {16, 11025, 1}, {16, 11025, 2}, {16, 22050, 1}, {16, 22050, 2}, {16, 44100, 1}, {16, 44100, 2},
};

// A short wave of odd length, so that its loop points fall inside buffers.
std::vector<std::uint8_t> oddWave(const MciWaveFormatStruct& wave) {
    std::vector<std::uint8_t> bytes(1001 * wave.blockAlign());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7919 + 13) % 251 + (i % 3 == 0 ? 5 : 0));
    return bytes;
}

// Every buffer starts at the frame where the one before it ended.
void expectContiguous(const TakeLog& log, std::uint32_t block) {
    std::uint64_t frame = 0;
    for (std::size_t i = 0; i < log.startFrames.size(); ++i) {
        EXPECT_EQ(log.startFrames[i], frame) << "buffer " << i;
        frame += log.filledLengths[i] / block;
    }
}

// A source that plays the ramp but answers one read (with its data) with a given code.
class ScriptedSource : public IMciTestSource {
  public:
    ScriptedSource(unsigned long code, int onRead)
        : IMciTestSource(ramp()), m_code(code), m_onRead(onRead) {}
    unsigned long read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                       std::stop_token stop) override {
        unsigned long result = IMciTestSource::read(space, bytesRead, stop);
        return ++m_reads == m_onRead ? m_code : result;
    }
    static MciTestSignalStruct ramp() {
        MciTestSignalStruct signal;
        signal.kind = MciTestSignalStruct::ramp;
        return signal;
    }

  private:
    unsigned long m_code;
    int m_onRead;
    int m_reads = 0;
};

}  // namespace

class DeviceFormatTake
    : public MciTakeFixture,
      public ::testing::WithParamInterface<std::tuple<FormatCase, MciTestSignalStruct::Kind>> {};

// A take longer than 64 buffers holds the source's stream sample for sample, every buffer in
// order, the partial one at the stop last and flagged, then exactly one stopped event.
TEST_P(DeviceFormatTake, TakeHoldsTheSourceStreamInOrder) {
    auto [formatCase, kind] = GetParam();
    MciWaveFormatStruct wave = format(formatCase.bits, formatCase.rate, formatCase.channels);
    MciTestSignalStruct signal = rampSignal();
    if (kind == MciTestSignalStruct::samples) {
        signal.kind = kind;
        signal.sampleData = oddWave(wave);
    }
    // The device proposes a tenth of a second, kept a multiple of 4 bytes.
    std::uint32_t bufferSize = wave.samplesPerSec / 10 * wave.blockAlign() / 4 * 4;
    std::uint64_t bufferFrames = bufferSize / wave.blockAlign();
    signal.frameLimit = 70 * bufferFrames + bufferFrames / 2;
    openWith(signal);
    ASSERT_EQ(setUp(wave), mciSuccess);
    ASSERT_EQ(m_setup.bufferSize, bufferSize);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(70));
    ASSERT_EQ(stopTake(), mciSuccess);

    TakeLog taken = log();
    ASSERT_EQ(taken.filledLengths.size(), 71u);
    EXPECT_EQ(taken.filledLengths.back(), bufferFrames / 2 * wave.blockAlign());
    for (std::size_t i = 0; i < 70; ++i) {
        EXPECT_EQ(taken.filledLengths[i], bufferSize);
        EXPECT_EQ(taken.bufferFlags[i], 0u);
    }
    EXPECT_EQ(taken.bufferFlags.back(), mciBufferLast);
    expectContiguous(taken, wave.blockAlign());
    EXPECT_TRUE(taken.bytes == expected(signal, signal.frameLimit)) << "content differs";
    EXPECT_EQ(taken.stoppedEvents, 1);
    EXPECT_FALSE(taken.eventAfterStopped);
    EXPECT_TRUE(taken.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(AllFormats, DeviceFormatTake,
                         ::testing::Combine(::testing::ValuesIn(kFormats),
                                            ::testing::Values(MciTestSignalStruct::ramp,
                                                              MciTestSignalStruct::samples)));

class DeviceTake : public MciTakeFixture {};

// Without an event routine the same take arrives, in order, through the event queue, and a
// stop called by the consuming thread itself does not hang.
TEST_F(DeviceTake, QueuedEventsCarryTheTakeInOrder) {
    MciWaveFormatStruct wave = format(16, 22050, 2);
    MciTestSignalStruct signal = rampSignal(66 * 400 + 123);
    openWith(signal);
    ASSERT_EQ(setUp(wave, 400 * wave.blockAlign(), mciMaxBuffers, false), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    bool stopped = false;
    while (log().stoppedEvents == 0) {
        MciMixEventStruct event;
        ASSERT_EQ(mciMixGetEvent(m_id, event, 60000), mciSuccess);
        onEvent(event.status, event.buffer, event.flags);
        if (!stopped && log().filledLengths.size() == 66) {
            ASSERT_EQ(stopTake(), mciSuccess);
            stopped = true;
        }
    }
    TakeLog taken = log();
    ASSERT_EQ(taken.filledLengths.size(), 67u);
    EXPECT_EQ(taken.filledLengths.back(), 123u * wave.blockAlign());
    expectContiguous(taken, wave.blockAlign());
    EXPECT_TRUE(taken.bytes == expected(signal, signal.frameLimit));
    // The buffers handed back after the stop started no take of their own.
    MciMixEventStruct none;
    EXPECT_EQ(mciMixGetEvent(m_id, none, 10), mciTimeout);
    EXPECT_FALSE(mciIsRecording(m_id));
}

// A stop on a buffer boundary hands over no empty buffer.
TEST_F(DeviceTake, StopOnABufferBoundaryAddsNoEmptyBuffer) {
    MciWaveFormatStruct wave = format(8, 11025, 1);
    openWith(rampSignal(3 * 100));
    ASSERT_EQ(setUp(wave, 100), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(3));
    ASSERT_EQ(stopTake(), mciSuccess);
    TakeLog taken = log();
    EXPECT_EQ(taken.filledLengths, (std::vector<std::uint32_t>{100, 100, 100}));
    EXPECT_EQ(taken.stoppedEvents, 1);
}

// While the program holds every buffer the device waits without losing its place, and a
// stop then ends the take at once.
TEST_F(DeviceTake, StopWhileTheProgramHoldsEveryBuffer) {
    MciWaveFormatStruct wave = format(16, 44100, 1);
    MciTestSignalStruct signal = rampSignal();
    openWith(signal);
    m_handBack = false;
    ASSERT_EQ(setUp(wave, 256, 4), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(4));
    ASSERT_EQ(stopTake(), mciSuccess);
    TakeLog taken = log();
    EXPECT_EQ(taken.filledLengths.size(), 4u);
    EXPECT_TRUE(taken.bytes == expected(signal, 4 * 128));
    EXPECT_EQ(taken.stoppedEvents, 1);
}

// After a stop every buffer is the program's again, and the next read starts a new take
// from the source's first frame.
TEST_F(DeviceTake, NextTakeStartsAfreshWithEveryBuffer) {
    MciWaveFormatStruct wave = format(16, 11025, 2);
    MciTestSignalStruct signal = rampSignal(2 * 64 + 10);
    openWith(signal);
    ASSERT_EQ(setUp(wave, 64 * wave.blockAlign(), 8), mciSuccess);
    for (int take = 0; take < 2; ++take) {
        {
            std::lock_guard lock(m_logMutex);
            m_log = TakeLog{};
        }
        ASSERT_EQ(startTake(), mciSuccess) << "take " << take;
        ASSERT_TRUE(waitForBuffers(2));
        ASSERT_EQ(stopTake(), mciSuccess);
        TakeLog taken = log();
        EXPECT_EQ(taken.startFrames, (std::vector<std::uint64_t>{0, 64, 128}));
        EXPECT_TRUE(taken.bytes == expected(signal, signal.frameLimit));
    }
}

// Closing a running device stops the take first: what was handed over is a whole prefix of
// the stream, the stopped event came, and the id is gone.
TEST_F(DeviceTake, CloseWhileRunningEndsTheTakeCleanly) {
    MciWaveFormatStruct wave = format(16, 44100, 2);
    MciTestSignalStruct signal = rampSignal();
    openWith(signal);
    ASSERT_EQ(setUp(wave, 512, 16), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(200));
    ASSERT_EQ(mciClose(m_id), mciSuccess);
    EXPECT_EQ(mciStop(m_id), mciInvalidDeviceId);
    EXPECT_FALSE(mciIsRecording(m_id));
    m_id = 0;
    TakeLog taken = log();
    EXPECT_EQ(taken.stoppedEvents, 1);
    expectContiguous(taken, wave.blockAlign());
    EXPECT_TRUE(taken.bytes == expected(signal, taken.bytes.size() / wave.blockAlign()));
}

// A thread waiting for an event is released when another thread closes the device.
TEST_F(DeviceTake, CloseReleasesAWaitingEventTaker) {
    openWith(rampSignal(0));
    ASSERT_EQ(setUp(format(8, 22050, 1), 0, mciMaxBuffers, false), mciSuccess);
    std::atomic<unsigned long> result{mciSuccess};
    std::atomic<bool> waiting{false};
    std::thread taker([&] {
        MciMixEventStruct event;
        waiting = true;
        result = mciMixGetEvent(m_id, event, 60000);
    });
    while (!waiting) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(mciClose(m_id), mciSuccess);
    taker.join();
    EXPECT_EQ(result.load(), mciInvalidDeviceId);
    m_id = 0;
}

// The event routine cannot stop, close or de-initialise its own device (that would wait
// for the thread it runs on); the take goes on.
TEST_F(DeviceTake, RoutineCannotStopItsOwnDevice) {
    openWith(rampSignal(10 * 50));
    m_callStopInRoutine = true;
    ASSERT_EQ(setUp(format(8, 11025, 1), 50, 4), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(10));
    ASSERT_EQ(stopTake(), mciSuccess);
    TakeLog taken = log();
    EXPECT_EQ(taken.routineCallResults,
              (std::vector<unsigned long>{mciWrongThread, mciWrongThread, mciWrongThread}));
    EXPECT_EQ(taken.filledLengths.size(), 10u);
}

// An overrun of the source is reported as an error event and the take goes on without a gap
// in what the device received.
TEST_F(DeviceTake, OverrunIsReportedAndTheTakeGoesOn) {
    openWith(std::make_unique<ScriptedSource>(mciCaptureOverrun, 3));
    MciWaveFormatStruct wave = format(16, 22050, 1);
    ASSERT_EQ(setUp(wave, 200, 8), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(6));
    ASSERT_EQ(stopTake(), mciSuccess);
    TakeLog taken = log();
    EXPECT_EQ(taken.errors, (std::vector<unsigned long>{mciCaptureOverrun}));
    expectContiguous(taken, wave.blockAlign());
    EXPECT_TRUE(taken.bytes ==
                expected(ScriptedSource::ramp(), taken.bytes.size() / wave.blockAlign()));
}

// A failing source ends the take: the partial buffer, the error's code, then the stopped
// event; the program's stop afterwards succeeds.
TEST_F(DeviceTake, FailingSourceEndsTheTakeWithItsCode) {
    openWith(std::make_unique<ScriptedSource>(mciCaptureFailed, 5));
    MciWaveFormatStruct wave = format(8, 44100, 2);
    ASSERT_EQ(setUp(wave, 400, 8), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    {
        std::unique_lock lock(m_logMutex);
        ASSERT_TRUE(m_logChanged.wait_for(lock, std::chrono::seconds(60),
                                          [&] { return m_log.stoppedEvents == 1; }));
    }
    EXPECT_TRUE(mciIsRecording(m_id));
    ASSERT_EQ(stopTake(), mciSuccess);
    TakeLog taken = log();
    // Each read fills a buffer; the fifth one's data is kept, as the take's last.
    EXPECT_EQ(taken.filledLengths, (std::vector<std::uint32_t>(5, 400)));
    EXPECT_EQ(taken.bufferFlags, (std::vector<std::uint32_t>{0, 0, 0, 0, mciBufferLast}));
    EXPECT_TRUE(taken.bytes == expected(ScriptedSource::ramp(), 5 * 200));
    EXPECT_EQ(taken.errors, (std::vector<unsigned long>{mciCaptureFailed}));
    EXPECT_EQ(taken.stoppedEvents, 1);
    EXPECT_FALSE(mciIsRecording(m_id));
}

// The paced source gives the same stream as the free-running one, only in real time.
TEST_F(DeviceTake, PacedTakeMatchesTheStream) {
    MciTestSignalStruct signal = rampSignal(3 * 1100 + 7);
    signal.paced = true;
    openWith(signal);
    MciWaveFormatStruct wave = format(16, 11025, 1);
    ASSERT_EQ(setUp(wave, 1100 * 2, 8), mciSuccess);
    ASSERT_EQ(startTake(), mciSuccess);
    ASSERT_TRUE(waitForBuffers(3));
    ASSERT_EQ(stopTake(), mciSuccess);
    TakeLog taken = log();
    expectContiguous(taken, wave.blockAlign());
    EXPECT_TRUE(taken.bytes == expected(signal, taken.bytes.size() / 2));
    EXPECT_GE(taken.bytes.size(), 3u * 2200);
}
