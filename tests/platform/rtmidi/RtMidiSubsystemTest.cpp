#include "tests/platform/rtmidi/VirtualSubsystemFixture.hpp"

#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {
class RtMidiSubsystemTest : public VirtualSubsystemTest {};
}  // namespace

// The class list offers a class whose name begins with "Application"; the instance list
// shows each device port as a hardware instance, not yet enabled.
TEST_F(RtMidiSubsystemTest, ListsShowClassesAndDevicePorts) {
    int count = 0;
    ASSERT_EQ(rtmidiClassCount(count), RtMidiResult::ok);
    std::vector<RtMidiClassRecord> classes(count);
    ASSERT_EQ(rtmidiClassList(count, classes.data()), RtMidiResult::ok);
    bool application = false;
    for (const RtMidiClassRecord& record : classes)
        application |= std::strncmp(record.name, "Application", 11) == 0;
    EXPECT_TRUE(application);

    const std::vector<RtMidiInstanceRecord> list = instances();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].name, "MPU-401 Virtual");
    EXPECT_EQ(list[0].capabilities, RtMidiFlags::both);
    EXPECT_EQ(list[0].enabled, 0u);
    EXPECT_NE(list[0].handle, 0u);
}

// A record whose size word is not its size is refused, so a caller with another layout
// never gets its memory overwritten.
TEST_F(RtMidiSubsystemTest, ListRecordsMustCarryTheirSize) {
    RtMidiInstanceRecord record;
    record.size = 48;
    EXPECT_EQ(rtmidiInstanceList(1, &record), RtMidiResult::invalidParameter);
    RtMidiClassRecord classRecord;
    classRecord.size = 52;
    EXPECT_EQ(rtmidiClassList(1, &classRecord), RtMidiResult::invalidParameter);
    EXPECT_EQ(rtmidiClassList(-1, &classRecord), RtMidiResult::invalidParameter);
}

// Instance names are 1 to 32 characters and unique; only the application class makes
// instances; hardware instances cannot be deleted and a deleted handle is gone.
TEST_F(RtMidiSubsystemTest, CreateAndDeleteFollowTheirRules) {
    const std::string name32(32, 'x');
    const std::string name33(33, 'x');
    const struct {
        RtMidiHandle classHandle;
        std::string name;
        std::uint32_t flags;
        int expected;
    } cases[] = {
        {rtmidiApplicationClass, "Application Instance 1", 0, RtMidiResult::ok},
        {rtmidiApplicationClass, "Application Instance 1", 0, RtMidiResult::duplicateName},
        {rtmidiApplicationClass, "MPU-401 Virtual", 0, RtMidiResult::duplicateName},
        {rtmidiApplicationClass, "", 0, RtMidiResult::invalidName},
        {rtmidiApplicationClass, name33, 0, RtMidiResult::invalidName},
        {rtmidiApplicationClass, name32, 0, RtMidiResult::ok},
        {rtmidiHardwareClass, "Another", 0, RtMidiResult::invalidClass},
        {99, "Another", 0, RtMidiResult::invalidClass},
        {rtmidiApplicationClass, "Another", 1, RtMidiResult::invalidParameter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RtMidiHandle handle = 0;
        EXPECT_EQ(rtmidiCreateInstance(c.classHandle, handle, c.name.c_str(), c.flags), c.expected);
    }
    EXPECT_EQ(instances().size(), 3u);

    const RtMidiHandle made = application("Made");
    EXPECT_EQ(rtmidiDeleteInstance(made), RtMidiResult::ok);
    EXPECT_EQ(rtmidiDeleteInstance(made), RtMidiResult::invalidInstance);
    EXPECT_EQ(rtmidiDeleteInstance(hardware()), RtMidiResult::invalidParameter);
    EXPECT_EQ(instances().size(), 3u);
}

// Enabling asks for a direction the instance has: receiving on a device without output
// gives "can only send" (7017), sending on one without input "can only receive" (7018).
TEST_F(RtMidiSubsystemTest, EnableChecksTheCapabilities) {
    install({{"MPU Out", RtMidiFlags::receive}, {"MPU In", RtMidiFlags::send}});
    const RtMidiHandle out = hardware(0);
    const RtMidiHandle in = hardware(1);
    EXPECT_EQ(rtmidiEnableInstance(out, RtMidiFlags::send), RtMidiResult::canOnlyReceive);
    EXPECT_EQ(rtmidiEnableInstance(in, RtMidiFlags::receive), RtMidiResult::canOnlySend);
    EXPECT_EQ(rtmidiEnableInstance(out, RtMidiFlags::receive), RtMidiResult::ok);
    EXPECT_EQ(rtmidiEnableInstance(in, RtMidiFlags::send), RtMidiResult::ok);
    EXPECT_EQ(rtmidiEnableInstance(out, 0), RtMidiResult::invalidParameter);
    EXPECT_EQ(rtmidiEnableInstance(out, 4), RtMidiResult::invalidParameter);
    EXPECT_EQ(rtmidiEnableInstance(12345, RtMidiFlags::receive), RtMidiResult::invalidInstance);
    EXPECT_EQ(m_backend->enabledFlags(0), RtMidiFlags::receive);
    EXPECT_EQ(m_backend->enabledFlags(1), RtMidiFlags::send);
    EXPECT_EQ(rtmidiDisableInstance(out, RtMidiFlags::receive), RtMidiResult::ok);
    EXPECT_EQ(m_backend->enabledFlags(0), 0u);
}

// A link is added once and removed once; both ends must exist.
TEST_F(RtMidiSubsystemTest, LinksAreUniqueAndBetweenExistingInstances) {
    const RtMidiHandle a = application("A");
    const RtMidiHandle device = hardware();
    EXPECT_EQ(rtmidiAddLink(a, device), RtMidiResult::ok);
    EXPECT_EQ(rtmidiAddLink(a, device), RtMidiResult::linkExists);
    EXPECT_EQ(rtmidiAddLink(a, 9999), RtMidiResult::invalidInstance);
    EXPECT_EQ(rtmidiAddLink(a, device, 1, 0), RtMidiResult::invalidParameter);
    EXPECT_EQ(rtmidiRemoveLink(a, device), RtMidiResult::ok);
    EXPECT_EQ(rtmidiRemoveLink(a, device), RtMidiResult::linkNotFound);
}

// A result arranged by a test fails only the next call(s) of that operation, and the
// failed call changes nothing.
TEST_F(RtMidiSubsystemTest, ArrangedResultsFailTheNextCalls) {
    m_backend->arrangeResult(RtMidiOperation::createInstance, RtMidiResult::resourceNotAvailable,
                             2);
    RtMidiHandle handle = 0;
    EXPECT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, handle, "A"),
              RtMidiResult::resourceNotAvailable);
    EXPECT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, handle, "A"),
              RtMidiResult::resourceNotAvailable);
    EXPECT_EQ(instances().size(), 1u);
    EXPECT_EQ(rtmidiCreateInstance(rtmidiApplicationClass, handle, "A"), RtMidiResult::ok);
}

// The set-up hands out the clock's address; its size word is checked. Timer requests are
// 1 and 2 only; the version is 16 bits.
TEST_F(RtMidiSubsystemTest, SetupTimerAndVersion) {
    const RtMidiClock* clock = nullptr;
    RtMidiSetupBlock block;
    block.clock = &clock;
    ASSERT_EQ(rtmidiSetup(&block), RtMidiResult::ok);
    EXPECT_EQ(clock, &rtmidiClock());
    block.size = 28;
    EXPECT_EQ(rtmidiSetup(&block), RtMidiResult::invalidParameter);
    EXPECT_EQ(rtmidiSetup(nullptr), RtMidiResult::invalidParameter);

    EXPECT_EQ(rtmidiTimer(3), RtMidiResult::invalidParameter);
    EXPECT_EQ(rtmidiTimer(RtMidiTimerRequest::start), RtMidiResult::ok);
    EXPECT_TRUE(clock->isRunning());
    EXPECT_EQ(rtmidiTimer(RtMidiTimerRequest::stop), RtMidiResult::ok);
    EXPECT_FALSE(clock->isRunning());

    unsigned version = 0;
    ASSERT_EQ(rtmidiVersion(version), RtMidiResult::ok);
    EXPECT_EQ(version, rtmidiVersionWord);
    EXPECT_LE(version, 0xFFFFu);
}

// The timed wait lasts at least its time; a stop request ends it early.
TEST_F(RtMidiSubsystemTest, TimedWaitSleepsAndIsStoppable) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rtmidiTimedWait(20), RtMidiResult::ok);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);

    std::stop_source source;
    auto waiting = std::async(std::launch::async, [token = source.get_token()] {
        return rtmidiTimedWait(60000, 0, token);
    });
    std::this_thread::sleep_for(10ms);
    source.request_stop();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), RtMidiResult::interrupted);
}

// Device ports become hardware instances with names of at most 32 characters that are
// unique, however long or alike the ports' own names are.
TEST_F(RtMidiSubsystemTest, DeviceNamesAreShortAndUnique) {
    const std::string longName = "MPU " + std::string(40, 'a');
    install(
        {{longName, RtMidiFlags::both}, {longName, RtMidiFlags::both}, {"", RtMidiFlags::both}});
    const std::vector<RtMidiInstanceRecord> list = instances();
    ASSERT_EQ(list.size(), 3u);
    std::vector<std::string> names;
    for (const RtMidiInstanceRecord& record : list)
        names.emplace_back(record.name, strnlen(record.name, sizeof record.name));
    EXPECT_EQ(names[0], longName.substr(0, 32));
    EXPECT_EQ(names[1], longName.substr(0, 30) + " 2");
    EXPECT_EQ(names[2], "MPU");
}
