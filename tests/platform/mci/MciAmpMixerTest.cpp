/*
 * Drives the amp-mixer recording calls through their life cycle: open with a source, set up,
 * allocate buffers, hand them to the read routine, stop, de-initialise, close. Most tests provoke
 * one refusal and compare its exact code; the others run a short take from a test signal and
 * compare the recorded bytes. MciTakeFixture holds the state the steps share: the device id, the
 * last set-up, the buffer list and the log of the take. Order matters throughout, because a call
 * made too early, twice or during a take has its own error code.
 */
#include "platform/mci/MciAmpMixer.hpp"

#include <gtest/gtest.h>

#include <set>

#include "tests/platform/mci/MciTakeFixture.hpp"

namespace {

// Fills in the fields that describe a recording format and leaves buffer size, buffer count and
// event routine at the struct's defaults. The device therefore proposes its own sizes, and events
// have to be fetched with mciMixGetEvent unless a test adds a routine.
MciMixSetupStruct recorderSetup(std::uint32_t bits, std::uint32_t rate, std::uint32_t channels) {
    MciMixSetupStruct setup;
    setup.bitsPerSample = bits;
    setup.formatTag = mciFormatTagPcm;
    setup.samplesPerSec = rate;
    setup.channels = channels;
    setup.formatMode = mciFormatModeRecord;
    setup.deviceType = mciDeviceTypeWaveAudio;
    return setup;
}

}  // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AmpMixer : public MciTakeFixture {};

// Only the amp-mixer can be opened.
TEST_F(AmpMixer, OpenRefusesOtherDeviceTypes) {
    MciOpenStruct open;
    open.deviceType = mciDeviceTypeWaveAudio;
    EXPECT_EQ(mciOpenWithSource(open, std::make_unique<IMciTestSource>(rampSignal())),
              mciUnknownDeviceType);
    // With the right type the missing source is the only thing left to refuse, so the code changes
    // to mciInvalidParameter.
    open.deviceType = mciDeviceTypeAmpMixer;
    EXPECT_EQ(mciOpenWithSource(open, nullptr), mciInvalidParameter);
}

// Open devices are limited; each open gives a distinct id, and a closed id is refused.
TEST_F(AmpMixer, OpenDevicesAreLimitedAndIdsAreDistinct) {
    std::set<std::uint16_t> ids;
    for (std::uint32_t i = 0; i < mciMaxDevices; ++i) {
        // A fresh struct is used for each open and its type is left at the default, which the
        // device accepts as the amp-mixer.
        MciOpenStruct open;
        ASSERT_EQ(mciOpenWithSource(open, std::make_unique<IMciTestSource>(rampSignal())),
                  mciSuccess);
        // Id 0 must stay unused, since the tests set m_id to 0 to mean that no device is open.
        EXPECT_NE(open.deviceId, 0);
        ids.insert(open.deviceId);
    }
    // The set drops repeats, so it reaches the full count only if no id was given out twice while
    // the others were still open.
    EXPECT_EQ(ids.size(), mciMaxDevices);
    MciOpenStruct more;
    EXPECT_EQ(mciOpenWithSource(more, std::make_unique<IMciTestSource>(rampSignal())),
              mciNoFreeDevice);
    for (std::uint16_t id : ids) EXPECT_EQ(mciClose(id), mciSuccess);
    // This id was closed by the loop above, so a second close must find nothing under it.
    EXPECT_EQ(mciClose(*ids.begin()), mciInvalidDeviceId);
}

// Every operation on an id that is not open answers mciInvalidDeviceId.
TEST_F(AmpMixer, UnknownDeviceIsRefusedEverywhere) {
    // No device is opened in this test, so any number would do here. The other arguments are
    // mostly ones an open device would accept, which leaves the id as the reason for the refusal.
    const std::uint16_t none = 4321;
    MciMixSetupStruct setup = recorderSetup(16, 22050, 1);
    MciBufferRequestStruct request{1, 0, m_buffers};
    MciMixEventStruct event;
    std::uint32_t level = 0;
    EXPECT_EQ(mciMixInit(none, setup), mciInvalidDeviceId);
    EXPECT_EQ(mciMixDeinit(none), mciInvalidDeviceId);
    EXPECT_EQ(mciAllocateBuffers(none, request), mciInvalidDeviceId);
    EXPECT_EQ(mciFreeBuffers(none, request), mciInvalidDeviceId);
    EXPECT_EQ(mciConnector(none, mciConnectorLineIn, 0, true), mciInvalidDeviceId);
    EXPECT_EQ(mciSetMonitor(none, true), mciInvalidDeviceId);
    EXPECT_EQ(mciSetAudioLevel(none, mciChannelAll, 100), mciInvalidDeviceId);
    EXPECT_EQ(mciGetAudioLevel(none, mciChannelAll, level), mciInvalidDeviceId);
    EXPECT_EQ(mciAcquire(none), mciInvalidDeviceId);
    EXPECT_EQ(mciRelease(none), mciInvalidDeviceId);
    EXPECT_EQ(mciMixRead(none, m_buffers, 1), mciInvalidDeviceId);
    // The read routine takes a handle wider than the 16-bit device ids. 0x10000 + 4321 is 69857,
    // which cannot be an id, and it gets the same answer.
    EXPECT_EQ(mciMixRead(0x10000 + none, m_buffers, 1), mciInvalidDeviceId);
    EXPECT_EQ(mciMixGetEvent(none, event, 0), mciInvalidDeviceId);
    EXPECT_EQ(mciStop(none), mciInvalidDeviceId);
    EXPECT_EQ(mciClose(none), mciInvalidDeviceId);
}

// One way to break a good set-up. The spoil function changes a single field, so the expected code
// can be traced to that field alone; a lambda without captures converts to the plain function
// pointer.
struct BadSetupCase {
    const char* what;
    void (*spoil)(MciMixSetupStruct&);
    unsigned long code;
};

// Values sit close to the limits where there are any. 4097 is not a multiple of 4, while
// mciMaxBufferSize + 4 keeps the alignment and fails on size only; 65 is one more than the 64
// buffers allowed.
const BadSetupCase kBadSetups[] = {
    {"4 bits", [](MciMixSetupStruct& s) { s.bitsPerSample = 4; }, mciInvalidBitsPerSample},
    {"12 bits", [](MciMixSetupStruct& s) { s.bitsPerSample = 12; }, mciInvalidBitsPerSample},
    {"24 bits", [](MciMixSetupStruct& s) { s.bitsPerSample = 24; }, mciInvalidBitsPerSample},
    {"0 bits", [](MciMixSetupStruct& s) { s.bitsPerSample = 0; }, mciInvalidBitsPerSample},
    {"8000 Hz", [](MciMixSetupStruct& s) { s.samplesPerSec = 8000; }, mciInvalidSampleRate},
    {"48000 Hz", [](MciMixSetupStruct& s) { s.samplesPerSec = 48000; }, mciInvalidSampleRate},
    {"0 Hz", [](MciMixSetupStruct& s) { s.samplesPerSec = 0; }, mciInvalidSampleRate},
    {"0 channels", [](MciMixSetupStruct& s) { s.channels = 0; }, mciInvalidChannels},
    {"3 channels", [](MciMixSetupStruct& s) { s.channels = 3; }, mciInvalidChannels},
    {"format tag 2", [](MciMixSetupStruct& s) { s.formatTag = 2; }, mciInvalidFormatTag},
    {"playback mode", [](MciMixSetupStruct& s) { s.formatMode = 0; }, mciInvalidMode},
    {"amp-mixer as type", [](MciMixSetupStruct& s) { s.deviceType = mciDeviceTypeAmpMixer; },
     mciInvalidMode},
    {"odd buffer size", [](MciMixSetupStruct& s) { s.bufferSize = 4097; }, mciInvalidBufferSize},
    {"huge buffer size", [](MciMixSetupStruct& s) { s.bufferSize = mciMaxBufferSize + 4; },
     mciInvalidBufferSize},
    {"65 buffers", [](MciMixSetupStruct& s) { s.numBuffers = 65; }, mciInvalidBufferCount},
};

// A set-up outside 8/16 bits, 11025/22050/44100 Hz, mono/stereo PCM recording is refused
// with the code that names the field, and leaves the device without a set-up.
TEST_F(AmpMixer, BadSetupsAreRefusedWithTheirCode) {
    openWith(rampSignal());
    for (const BadSetupCase& bad : kBadSetups) {
        // Built anew for every case, so that one spoiled field does not carry over into the next.
        MciMixSetupStruct setup = recorderSetup(16, 22050, 1);
        bad.spoil(setup);
        EXPECT_EQ(mciMixInit(m_id, setup), bad.code) << bad.what;
        // A refused set-up must not hand out a handle; on success this field holds the device id.
        EXPECT_EQ(setup.mixHandle, 0u) << bad.what;
        MciBufferRequestStruct request{4, 0, m_buffers};
        // The request itself is valid, so mciNotInitialised shows that the refused set-up left
        // nothing behind in the device.
        EXPECT_EQ(mciAllocateBuffers(m_id, request), mciNotInitialised) << bad.what;
    }
}

// Every recorder format is accepted; the device proposes 64 buffers of about a tenth of a
// second each, whole frames and a multiple of 4 bytes, and its own id as the mix handle.
TEST_F(AmpMixer, RecorderFormatsGetAProposal) {
    openWith(rampSignal());
    for (std::uint32_t bits : {8u, 16u})
        for (std::uint32_t rate : {11025u, 22050u, 44100u})
            for (std::uint32_t channels : {1u, 2u}) {
                MciMixSetupStruct setup = recorderSetup(bits, rate, channels);
                ASSERT_EQ(mciMixInit(m_id, setup), mciSuccess);
                MciWaveFormatStruct wave{bits, rate, channels};
                EXPECT_EQ(setup.numBuffers, mciMaxBuffers);
                EXPECT_EQ(setup.bufferSize % 4, 0u);
                EXPECT_EQ(setup.bufferSize % wave.blockAlign(), 0u);
                // This check and the next pin the size to one value: a tenth of a second rounded
                // down to a multiple of 4. For 8-bit mono at 11025 Hz, 11025 / 10 gives 1102 and
                // the proposal is 1100; 16-bit stereo at 44100 Hz gives 17640, which needs no
                // rounding.
                EXPECT_LE(setup.bufferSize, wave.bytesPerSecond() / 10);
                EXPECT_GT(setup.bufferSize + 4, wave.bytesPerSecond() / 10);
                EXPECT_EQ(setup.mixHandle, m_id);
                // Without this the next format in the loop would be answered with
                // mciAlreadyInitialised.
                ASSERT_EQ(mciMixDeinit(m_id), mciSuccess);
            }
}

// A second set-up needs a de-initialisation first; asked sizes and counts are kept.
TEST_F(AmpMixer, SetupTwiceNeedsDeinit) {
    openWith(rampSignal());
    MciMixSetupStruct setup = recorderSetup(8, 11025, 2);
    setup.bufferSize = 1000;
    setup.numBuffers = 3;
    ASSERT_EQ(mciMixInit(m_id, setup), mciSuccess);
    EXPECT_EQ(setup.bufferSize, 1000u);
    EXPECT_EQ(setup.numBuffers, 3u);
    EXPECT_EQ(mciMixInit(m_id, setup), mciAlreadyInitialised);
    // Succeeds because the refused second set-up left the first one in force.
    EXPECT_EQ(mciMixDeinit(m_id), mciSuccess);
    EXPECT_EQ(mciMixInit(m_id, setup), mciSuccess);
}

// Buffers are allocated once per device, zeroed and distinct; counts and sizes are checked
// and a free hands the memory back and clears the records.
TEST_F(AmpMixer, BufferAllocationIsChecked) {
    openWith(rampSignal());
    MciBufferRequestStruct request{4, 0, m_buffers};
    // Buffers need a set-up first, as a size of 0 in the request is taken from it.
    EXPECT_EQ(mciAllocateBuffers(m_id, request), mciNotInitialised);
    ASSERT_EQ(setUp(format(16, 22050, 2), 0, 1), mciSuccess);
    // setUp() has already allocated, so its buffers are given back first. The bad requests below
    // then meet a device without buffers and are judged by their own count and size.
    ASSERT_EQ(mciFreeBuffers(m_id, m_request), mciSuccess);
    EXPECT_EQ(m_buffers[0].data, nullptr);
    EXPECT_EQ(mciFreeBuffers(m_id, m_request), mciNoBuffers);

    struct {
        std::uint32_t count, size;
        unsigned long code;
    } cases[] = {
        {0, 0, mciInvalidBufferCount},
        {65, 0, mciInvalidBufferCount},
        {4, 2, mciInvalidBufferSize},
        {4, 6, mciInvalidBufferSize},
        {4, mciMaxBufferSize + 4, mciInvalidBufferSize},
    };
    // At 16-bit stereo a frame is 4 bytes, so sizes 2 and 6 both end inside a frame. The message
    // prints count and size to tell the cases apart.
    for (auto& bad : cases) {
        MciBufferRequestStruct badRequest{bad.count, bad.size, m_buffers};
        EXPECT_EQ(mciAllocateBuffers(m_id, badRequest), bad.code) << bad.count << " x " << bad.size;
    }
    MciBufferRequestStruct noList{4, 0, nullptr};
    EXPECT_EQ(mciAllocateBuffers(m_id, noList), mciInvalidParameter);

    request = {64, 0, m_buffers};
    ASSERT_EQ(mciAllocateBuffers(m_id, request), mciSuccess);
    // The request went in with size 0 and comes back with the size that was really used.
    EXPECT_EQ(request.bufferSize, m_setup.bufferSize);
    // Collects the data pointers; 64 different ones show that no two records share a block.
    std::set<std::uint8_t*> distinct;
    for (const MciMixBufferStruct& buffer : m_buffers) {
        ASSERT_NE(buffer.data, nullptr);
        EXPECT_EQ(buffer.dataLength, request.bufferSize);
        for (std::uint32_t i = 0; i < buffer.dataLength; ++i) ASSERT_EQ(buffer.data[i], 0);
        distinct.insert(buffer.data);
    }
    EXPECT_EQ(distinct.size(), 64u);
    EXPECT_EQ(mciAllocateBuffers(m_id, request), mciBuffersAllocated);
}

// The read routine takes only the device's own buffers, each once.
TEST_F(AmpMixer, ReadRefusesForeignAndDoubledBuffers) {
    openWith(rampSignal(0));
    EXPECT_EQ(mciMixRead(m_id, m_buffers, 1), mciNotInitialised);
    m_handBack = false;
    ASSERT_EQ(setUp(format(16, 44100, 1), 256, 4), mciSuccess);
    std::uint8_t foreignData[256];
    // Has the same length as the device's buffers, so only the memory it points to gives it away.
    MciMixBufferStruct foreign{foreignData, 256};
    EXPECT_EQ(mciMixRead(m_id, &foreign, 1), mciBufferNotOwned);
    // Points at memory the device does own but claims 128 of its 256 bytes. Ownership covers the
    // length as well as the pointer, so a record must be handed in as it was allocated.
    MciMixBufferStruct shortened = m_buffers[0];
    shortened.dataLength = 128;
    EXPECT_EQ(mciMixRead(m_id, &shortened, 1), mciBufferNotOwned);
    // The buffer is the device's own and free; it is refused because it appears twice within one
    // call.
    MciMixBufferStruct twice[2] = {m_buffers[1], m_buffers[1]};
    EXPECT_EQ(mciMixRead(m_id, twice, 2), mciBufferInUse);
    EXPECT_EQ(mciMixRead(m_id, nullptr, 1), mciInvalidParameter);
    EXPECT_EQ(mciMixRead(m_id, m_buffers, 0), mciInvalidParameter);
    // None of the refused reads may have started a take as a side effect.
    EXPECT_FALSE(mciIsRecording(m_id));
}

// While a take runs, the set-up and the buffers stay as they are, and a buffer the device
// holds cannot be handed in again.
TEST_F(AmpMixer, RunningTakeLocksSetupAndBuffers) {
    openWith(rampSignal(0));
    m_handBack = false;
    ASSERT_EQ(setUp(format(8, 22050, 1), 100, 4), mciSuccess);
    // The first successful read is what starts the take; there is no separate start call.
    ASSERT_EQ(mciMixRead(m_id, m_buffers, 4), mciSuccess);
    EXPECT_TRUE(mciIsRecording(m_id));
    MciMixSetupStruct setup = recorderSetup(8, 22050, 1);
    EXPECT_EQ(mciMixInit(m_id, setup), mciDeviceBusy);
    EXPECT_EQ(mciMixDeinit(m_id), mciDeviceBusy);
    EXPECT_EQ(mciFreeBuffers(m_id, m_request), mciDeviceBusy);
    ASSERT_TRUE(waitForBuffers(4));
    ASSERT_EQ(stopTake(), mciSuccess);
    EXPECT_FALSE(mciIsRecording(m_id));
    // Handing in buffers does not revive a stopped take: the read answers mciTakeEnded and the
    // device stays idle.
    EXPECT_EQ(mciMixRead(m_id, m_buffers, 4), mciTakeEnded);
    EXPECT_FALSE(mciIsRecording(m_id));
    EXPECT_EQ(mciMixDeinit(m_id), mciSuccess);
}

// Buffers outlive a new set-up, as the recorder prepares each take anew.
TEST_F(AmpMixer, BuffersServeANewSetup) {
    MciTestSignalStruct signal = rampSignal(150);
    openWith(signal);
    ASSERT_EQ(setUp(format(16, 22050, 1), 200, 2), mciSuccess);
    ASSERT_EQ(mciMixDeinit(m_id), mciSuccess);
    MciMixSetupStruct stereo = recorderSetup(16, 44100, 2);
    // recorderSetup() sets no routine, so the fixture's one is carried over; otherwise the events
    // of this take would not be delivered to it.
    stereo.eventRoutine = m_setup.eventRoutine;
    ASSERT_EQ(mciMixInit(m_id, stereo), mciSuccess);
    // The new set-up goes straight to mciMixInit rather than through setUp(), so the fixture's
    // format is brought in line by hand.
    m_format = format(16, 44100, 2);
    ASSERT_EQ(startTake(), mciSuccess);
    // A 200-byte buffer holds 50 frames of 4 bytes, so 150 frames fill three. Only two were
    // allocated, so one of them has to be filled a second time.
    ASSERT_TRUE(waitForBuffers(3));
    ASSERT_EQ(stopTake(), mciSuccess);
    EXPECT_TRUE(log().bytes == expected(signal, 150));
}

// The input belongs to one device at a time; closing the holder frees it.
TEST_F(AmpMixer, AcquireIsExclusive) {
    openWith(rampSignal());
    ASSERT_EQ(setUp(format(8, 11025, 1), 100, 2), mciSuccess);
    MciOpenStruct other;
    ASSERT_EQ(mciOpenWithSource(other, std::make_unique<IMciTestSource>(rampSignal())), mciSuccess);
    ASSERT_EQ(mciAcquire(other.deviceId), mciSuccess);
    EXPECT_EQ(mciAcquire(m_id), mciDeviceInUse);
    // Reading needs the input too, so it is refused while another device holds it, even with valid
    // buffers.
    EXPECT_EQ(mciMixRead(m_id, m_buffers, 2), mciDeviceInUse);
    ASSERT_EQ(mciClose(other.deviceId), mciSuccess);
    EXPECT_EQ(mciAcquire(m_id), mciSuccess);
    // Acquiring again is no error for the device that already holds the input.
    EXPECT_EQ(mciAcquire(m_id), mciSuccess);
    EXPECT_EQ(mciRelease(m_id), mciSuccess);
}

// Connectors are line in and microphone at index 0; levels are 0-100 per channel.
TEST_F(AmpMixer, ConnectorsAndSettingsAreChecked) {
    openWith(rampSignal());
    EXPECT_EQ(mciConnector(m_id, mciConnectorLineIn, 0, true), mciSuccess);
    EXPECT_EQ(mciConnector(m_id, mciConnectorMicrophone, 0, true), mciSuccess);
    EXPECT_EQ(mciConnector(m_id, 3, 0, true), mciInvalidConnector);
    EXPECT_EQ(mciConnector(m_id, mciConnectorLineIn, 1, true), mciInvalidConnector);
    EXPECT_EQ(mciSetMonitor(m_id, true), mciSuccess);
    EXPECT_EQ(mciSetAudioLevel(m_id, mciChannelAll, 101), mciInvalidSetting);
    EXPECT_EQ(mciSetAudioLevel(m_id, 3, 50), mciInvalidSetting);
    std::uint32_t left = 0, right = 0;
    ASSERT_EQ(mciSetAudioLevel(m_id, mciChannelAll, 70), mciSuccess);
    // Set after the call for all channels, so it must change the right one to 30 and leave the
    // left at 70.
    ASSERT_EQ(mciSetAudioLevel(m_id, mciChannelRight, 30), mciSuccess);
    ASSERT_EQ(mciGetAudioLevel(m_id, mciChannelLeft, left), mciSuccess);
    ASSERT_EQ(mciGetAudioLevel(m_id, mciChannelRight, right), mciSuccess);
    EXPECT_EQ(left, 70u);
    EXPECT_EQ(right, 30u);
    EXPECT_EQ(mciGetAudioLevel(m_id, 3, left), mciInvalidSetting);
}

// A level per channel with the raw bytes fed in and the bytes expected back; 16-bit samples are
// little-endian.
struct LevelCase {
    std::uint32_t bits, channels, left, right;
    std::vector<std::uint8_t> in, out;
};

// The record level scales each channel's samples around silence; 100 keeps every byte.
TEST_F(AmpMixer, LevelScalesTheSamples) {
    // The distance from silence is scaled and its fraction dropped. At 8 bits silence is 128: 228
    // at level 50 becomes 128 + 50 = 178, and 255 becomes 128 + 63 = 191. At 16 bits silence is 0:
    // E8 03 is 1000 and becomes 500, or F4 01; -32768 at level 25 becomes -8192, or 00 E0.
    const LevelCase cases[] = {
        {8, 1, 50, 50, {228, 28, 128, 255}, {178, 78, 128, 191}},
        {8, 2, 0, 100, {228, 28, 0, 255}, {128, 28, 128, 255}},
        {16,
         1,
         50,
         50,
         {0xE8, 0x03, 0x18, 0xFC, 0xFF, 0x7F, 0x00, 0x80},
         {0xF4, 0x01, 0x0C, 0xFE, 0xFF, 0x3F, 0x00, 0xC0}},
        {16, 2, 100, 25, {0x00, 0x80, 0x00, 0x80}, {0x00, 0x80, 0x00, 0xE0}},
    };
    for (const LevelCase& level : cases) {
        MciTestSignalStruct signal;
        signal.kind = MciTestSignalStruct::samples;
        signal.sampleData = level.in;
        // Bytes divided by the frame size: 8 bytes of 16-bit mono are 4 frames. The source then
        // waits instead of looping, so the log holds the input once.
        signal.frameLimit = level.in.size() / (level.bits / 8 * level.channels);
        openWith(signal);
        // One buffer takes the whole input, so waiting for a single buffer is enough.
        auto size = static_cast<std::uint32_t>(level.in.size());
        ASSERT_EQ(setUp(format(level.bits, 22050, level.channels), size, 2), mciSuccess);
        ASSERT_EQ(mciSetAudioLevel(m_id, mciChannelLeft, level.left), mciSuccess);
        ASSERT_EQ(mciSetAudioLevel(m_id, mciChannelRight, level.right), mciSuccess);
        ASSERT_EQ(startTake(), mciSuccess);
        ASSERT_TRUE(waitForBuffers(1));
        ASSERT_EQ(stopTake(), mciSuccess);
        EXPECT_EQ(log().bytes, level.out)
            << level.bits << " bits, " << level.channels << " channels";
        ASSERT_EQ(mciClose(m_id), mciSuccess);
        // The id is no longer valid after the close; 0 marks that the fixture has no open device.
        m_id = 0;
        std::lock_guard lock(m_logMutex);
        m_log = TakeLog{};
    }
}

// The recording device plays nothing.
TEST_F(AmpMixer, WriteRoutineIsNotSupported) {
    openWith(rampSignal());
    ASSERT_EQ(setUp(format(16, 22050, 1), 0, 1), mciSuccess);
    EXPECT_EQ(mciMixWrite(m_setup.mixHandle, m_buffers, 1), mciNotSupported);
}

// Events are taken only from a device set up without a routine, and a wait ends in time.
TEST_F(AmpMixer, GetEventNeedsNoRoutineAndTimesOut) {
    openWith(rampSignal());
    ASSERT_EQ(setUp(format(16, 22050, 1), 0, 1), mciSuccess);
    MciMixEventStruct event;
    // The fixture's set-up has an event routine, so the call is refused outright instead of
    // waiting.
    EXPECT_EQ(mciMixGetEvent(m_id, event, 0), mciEventRoutineSet);
    ASSERT_EQ(mciMixDeinit(m_id), mciSuccess);
    MciMixSetupStruct setup = recorderSetup(16, 22050, 1);
    ASSERT_EQ(mciMixInit(m_id, setup), mciSuccess);
    // No take is running and no event is due, so the wait runs out.
    EXPECT_EQ(mciMixGetEvent(m_id, event, 10), mciTimeout);
}
