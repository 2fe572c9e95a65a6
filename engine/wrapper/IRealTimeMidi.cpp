/*
 * Manages MIDI instances in two parallel arrays, where the hardware and application handles at one
 * index form a pair. Construction reads the class and instance lists, enableHardware fills
 * hardware slots from them, and createApplicationInstances gives each filled slot its partner.
 * Linking, selecting and disabling then walk the same slots, so they depend on those steps having
 * run. Results passed through store() can be read afterwards with lastResult(), which a later call
 * from another thread may overwrite.
 */
#include "engine/wrapper/IRealTimeMidi.hpp"

#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

constexpr const char* hardwarePrefix = "MPU";
constexpr std::size_t hardwarePrefixLength = 3;
constexpr const char* applicationClassPrefix = "Application";
constexpr std::size_t applicationClassPrefixLength = 11;
constexpr const char* stopInstancePrefix = "Stop Instance ";
// Each width fills its prefix up to 32 characters: 14 + 18 here, and 21 + 11 for the application
// instances.
constexpr int stopInstanceWidth = 18;
constexpr const char* applicationInstancePrefix = "Application Instance ";
constexpr int applicationInstanceWidth = 11;
// Another copy of the program started in the same second holds the same names; the
// next numbers are tried, as many as two copies could ever take between them.
constexpr int nameAttempts = 64;

int localTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// Atomic because the source can be set on one thread while another creates an instance and reads
// it.
std::atomic<IRealTimeMidi::TimeOfDaySource> timeOfDaySource{&localTimeOfDay};

int timeOfDay() {
    return timeOfDaySource.load()();
}

// The length must not exceed that of the prefix. The casts to unsigned char matter because tolower
// is undefined for negative char values.
bool startsWithNoCase(std::string_view text, const char* prefix, std::size_t length) {
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// A name that fills its whole field has no terminating zero, so the search for the end is bounded
// by the field's length.
std::string_view fieldText(const char* field, std::size_t length) {
    return std::string_view(field, strnlen(field, length));
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The text names the instance when it is the name itself or the name followed by
// " - " and a port's given name.
bool namesExactly(std::string_view text, std::string_view name) {
    // With the name "MPU401 #1", the text "MPU401 #1 - Piano" matches but "MPU401 #1 Piano" does
    // not. Only the text is trimmed here; the caller trims the name.
    text = trimmed(text);
    return text == name || (text.size() > name.size() && text.substr(0, name.size()) == name &&
                            text.substr(name.size()).starts_with(" - "));
}

// Otherwise the name must stand in the text as a whole: "MPU401 #1" is not in "MPU401 #10".
bool containsWholeName(std::string_view text, std::string_view name) {
    if (name.empty()) return false;
    // A hit with bad bounds does not end the search: in "MPU401 #10 MPU401 #1" the hit at 0 is
    // followed by a digit and refused, and the one at 11 is accepted.
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
        const bool startBounded = at == 0 || text[at - 1] == ' ';
        const std::size_t end = at + name.size();
        const bool endBounded = end == text.size() || text[end] == ' ';
        if (startBounded && endBounded) return true;
    }
    return false;
}

}  // namespace

void IRealTimeMidi::setTimeOfDaySource(TimeOfDaySource source) {
    timeOfDaySource = source != nullptr ? source : &localTimeOfDay;
}

IRealTimeMidi::IRealTimeMidi(RtMidiHandle applicationInstance, RtMidiHandle hardwareInstance) {
    if (applicationInstance != 0 && hardwareInstance != 0) {
        // With a fixed pair the lists stay empty, so enableHardware finds nothing and returns -1,
        // and selecting by name falls back to slot 0.
        m_hardware[0] = hardwareInstance;
        m_application[0] = applicationInstance;
    } else {
        queryClasses();
        queryInstances();
    }
    m_linkFlags = 0;
    RtMidiSetupBlock block;
    std::uint32_t unused = 0;
    block.unused = &unused;
    // The block carries the address of the pointer that currentTime() reads; while that pointer is
    // null the time is 0.
    block.clock = &m_clock;
    // Kept apart from the last result, which later calls overwrite, so that enableHardware can
    // still refuse to run after a failed setup.
    m_setupResult = store(rtmidiSetup(&block, 0));
}

IRealTimeMidi::~IRealTimeMidi() {
    // Application instances are deleted here, including one passed to the constructor. Hardware
    // instances are not, nor are those made through createApplicationInstance, which remain their
    // caller's to delete.
    for (RtMidiHandle& instance : m_application) {
        if (instance != 0) rtmidiDeleteInstance(instance, 0);
        instance = 0;
    }
    if (m_stopInstance != 0) {
        rtmidiDisableInstance(m_stopInstance, RtMidiFlags::receive);
        rtmidiDisableInstance(m_stopInstance, RtMidiFlags::send);
        store(rtmidiDeleteInstance(m_stopInstance, 0));
        m_stopInstance = 0;
    }
}

int IRealTimeMidi::store(int result) {
    m_lastResult = result;
    return result;
}

// If the count call fails, the previous list and count stay. A negative count is taken as zero, so
// the vector is never given a huge size.
int IRealTimeMidi::queryClasses() {
    int count = 0;
    if (store(rtmidiClassCount(count)) != 0) return lastResult();
    m_classCount = std::max(count, 0);
    m_classes.assign(m_classCount, RtMidiClassRecord{});
    if (m_classCount > 0) store(rtmidiClassList(m_classCount, m_classes.data()));
    return lastResult();
}

int IRealTimeMidi::queryInstances() {
    int count = 0;
    if (store(rtmidiInstanceCount(count)) != 0) return lastResult();
    m_instanceCount = std::max(count, 0);
    // Blank records first: if the list call then fails, the count still matches the vector's size.
    m_instances.assign(m_instanceCount, RtMidiInstanceRecord{});
    if (m_instanceCount > 0) store(rtmidiInstanceList(m_instanceCount, m_instances.data()));
    return lastResult();
}

// Only the first eight "MPU" instances are taken: there are eight slots.
int IRealTimeMidi::enableHardware() {
    if (m_setupResult != 0) return m_setupResult;
    int slot = 0;
    for (const RtMidiInstanceRecord& record : m_instances) {
        if (slot == slotCount) break;
        if (record.handle == 0 || !startsWithNoCase(fieldText(record.name, sizeof record.name),
                                                    hardwarePrefix, hardwarePrefixLength))
            continue;
        // Only the directions an instance is capable of are enabled. A failure ends the search
        // before this instance takes a slot, while those found earlier keep theirs.
        if ((record.capabilities & RtMidiFlags::receive) &&
            store(rtmidiEnableInstance(record.handle, RtMidiFlags::receive)) != 0)
            return lastResult();
        if ((record.capabilities & RtMidiFlags::send) &&
            store(rtmidiEnableInstance(record.handle, RtMidiFlags::send)) != 0)
            return lastResult();
        m_hardware[slot++] = record.handle;
    }
    // Slots fill from 0 without gaps. The -1 for no hardware is this method's own and does not
    // reach lastResult().
    return slot > 0 ? 0 : -1;
}

RtMidiHandle IRealTimeMidi::applicationClass() const {
    for (const RtMidiClassRecord& record : m_classes) {
        if (startsWithNoCase(fieldText(record.name, sizeof record.name), applicationClassPrefix,
                             applicationClassPrefixLength))
            return record.handle;
    }
    return 0;
}

// Creates `prefix` followed by `number` blank-padded to `width`; on a duplicate name
// the next number is tried. `number` ends as the one used.
int IRealTimeMidi::createNamed(RtMidiHandle classHandle, const char* prefix, int width, int& number,
                               RtMidiHandle& instance) {
    // On success the number is left at the one used, so a caller that wants another name must step
    // it on. Any error but a duplicate name ends the attempts at once; if all of them meet
    // duplicates, that result is returned.
    for (int attempt = 0; attempt < nameAttempts; ++attempt, ++number) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", number);
        char name[rtmidiNameLength + 8];
        // The width serves as both minimum and maximum: 43200 in a width of 11 becomes five digits
        // and six blanks.
        std::snprintf(name, sizeof name, "%s%-*.*s", prefix, width, width, digits);
        if (store(rtmidiCreateInstance(classHandle, instance, name, 0)) !=
            RtMidiResult::duplicateName)
            return lastResult();
    }
    return lastResult();
}

// Stops at the first failure: a later success must not hide a missing stop instance.
int IRealTimeMidi::createApplicationInstances() {
    const RtMidiHandle classHandle = applicationClass();
    if (classHandle == 0) return -1;
    // Both numbers start at the second of the day, 3605 at 01:00:05. They may be equal, since the
    // two prefixes keep the names apart.
    int number = timeOfDay();
    int stopNumber = timeOfDay();
    if (createNamed(classHandle, stopInstancePrefix, stopInstanceWidth, stopNumber,
                    m_stopInstance) != 0) {
        // Cleared so that the destructor does not try to delete an instance that was never
        // created.
        m_stopInstance = 0;
        return lastResult();
    }
    for (int k = 0; k < slotCount; ++k) {
        if (m_hardware[k] == 0) continue;
        // The new instance goes into the same slot as its hardware partner; the shared index is
        // the only record of the pairing.
        if (createNamed(classHandle, applicationInstancePrefix, applicationInstanceWidth, number,
                        m_application[k]) != 0) {
            m_application[k] = 0;
            return lastResult();
        }
        // Steps past the number just used, or the next slot would spend its first attempt on a
        // duplicate name.
        ++number;
    }
    return lastResult();
}

// Returns -1 when no class name starts with "Application"; the handle is then left untouched.
int IRealTimeMidi::createApplicationInstance(RtMidiHandle& instance) {
    int result = -1;
    for (const RtMidiClassRecord& record : m_classes) {
        if (!startsWithNoCase(fieldText(record.name, sizeof record.name), applicationClassPrefix,
                              applicationClassPrefixLength))
            continue;
        int number = timeOfDay();
        result = createNamed(record.handle, applicationInstancePrefix, applicationInstanceWidth,
                             number, instance);
        if (result != 0) break;
    }
    return result;
}

int IRealTimeMidi::startTimer() {
    return store(rtmidiTimer(RtMidiTimerRequest::start, 0));
}

int IRealTimeMidi::stopTimer() {
    return store(rtmidiTimer(RtMidiTimerRequest::stop, 0));
}

void IRealTimeMidi::link(RtMidiHandle source, RtMidiHandle target) {
    store(rtmidiAddLink(source, target, m_linkFlags, 0));
}

void IRealTimeMidi::unlink(RtMidiHandle source, RtMidiHandle target) {
    store(rtmidiRemoveLink(source, target, m_linkFlags, 0));
}

// A failed link is reported (the first one), not hidden behind a 0.
int IRealTimeMidi::linkInstances() {
    int first = 0;
    for (int k = 0; k < slotCount; ++k) {
        if (m_hardware[k] == 0) continue;
        // One link for each direction: hardware to application brings input in, application to
        // hardware carries output. A failure does not stop the loop, so the remaining pairs are
        // still linked; results of 0, 5, 0 return 5.
        link(m_hardware[k], m_application[k]);
        first = first != 0 ? first : lastResult();
        link(m_application[k], m_hardware[k]);
        first = first != 0 ? first : lastResult();
    }
    return first;
}

// Removes the same two links per pair, with the same flags they were added with, and also goes on
// after a failure.
int IRealTimeMidi::unlinkInstances() {
    int first = 0;
    for (int k = 0; k < slotCount; ++k) {
        if (m_hardware[k] == 0) continue;
        unlink(m_hardware[k], m_application[k]);
        first = first != 0 ? first : lastResult();
        unlink(m_application[k], m_hardware[k]);
        first = first != 0 ? first : lastResult();
    }
    return first;
}

int IRealTimeMidi::disableInstances() {
    int first = 0;
    // Keeps the first failure while the loop carries on, so one bad instance does not leave the
    // others enabled.
    const auto disable = [&](RtMidiHandle instance, std::uint32_t flags) {
        const int result = store(rtmidiDisableInstance(instance, flags));
        first = first != 0 ? first : result;
    };
    for (int k = 0; k < slotCount; ++k) {
        if (m_application[k] != 0) {
            disable(m_application[k], RtMidiFlags::send);
            disable(m_application[k], RtMidiFlags::receive);
        }
        if (m_hardware[k] != 0) {
            disable(m_hardware[k], RtMidiFlags::send);
            disable(m_hardware[k], RtMidiFlags::receive);
        }
    }
    return first;
}

// The pointer leads into the instance list and is valid only until queryInstances refills it.
const RtMidiInstanceRecord* IRealTimeMidi::recordOf(RtMidiHandle handle) const {
    for (const RtMidiInstanceRecord& record : m_instances) {
        if (record.handle == handle) return &record;
    }
    return nullptr;
}

// An exact name (or name and " - " port name) wins over a name that only stands in
// the text; each is looked for in slot order, which is instance-list order.
int IRealTimeMidi::select(const IString& name, std::atomic<RtMidiHandle>& selection) const {
    const std::string_view text = name.str();
    // The exact test runs over all slots before the looser one starts, so an exact match in slot 5
    // beats a partial one in slot 0.
    for (const auto& matches : {namesExactly, containsWholeName}) {
        for (int k = 0; k < slotCount; ++k) {
            const RtMidiInstanceRecord* record =
                m_hardware[k] != 0 ? recordOf(m_hardware[k]) : nullptr;
            // A slot counts only if its hardware is in the list and it has an application instance
            // to select.
            if (record == nullptr || m_application[k] == 0) continue;
            if (matches(text, trimmed(fieldText(record->name, sizeof record->name)))) {
                selection = m_application[k];
                return 0;
            }
        }
    }
    // With no match, an earlier selection stays and the result is -1. Slot 0 steps in, and counts
    // as success, only when nothing was selected before.
    if (selection.load() == 0 && m_application[0] != 0) {
        selection = m_application[0];
        return 0;
    }
    return -1;
}

int IRealTimeMidi::selectInput(const IString& name) {
    // Taken before select() changes the selection, as the old handle is the one a reader may be
    // blocked on.
    const RtMidiHandle before = m_inputInstance.load();
    const int result = select(name, m_inputInstance);
    // A reader blocked on the old input (the engine's input thread) is woken so that it
    // takes the new one; else it waits there, and its stop wakes the new one: a hang.
    if (before != 0 && before != m_inputInstance.load()) rtmidiStopRetrieve(before);
    return result;
}

int IRealTimeMidi::selectOutput(const IString& name) {
    return select(name, m_outputInstance);
}

int IRealTimeMidi::instanceNames(char* buffer, int size) const {
    if (m_instances.empty()) return -1;
    if (buffer == nullptr || size <= 0) return 0;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    int written = 0;
    for (const RtMidiInstanceRecord& record : m_instances) {
        // At least one byte is kept free, so the zeroed buffer ends the text: a size of exactly
        // two name lengths takes only one name.
        if (static_cast<long>(rtmidiNameLength) * (written + 1) >= size) break;
        const std::string_view text = fieldText(record.name, sizeof record.name);
        char* slot = buffer + rtmidiNameLength * written;
        // Names stand in fixed-width fields padded with blanks, without separators; the caller
        // finds each by its offset.
        std::memset(slot, ' ', rtmidiNameLength);
        std::memcpy(slot, text.data(), text.size());
        ++written;
    }
    return written;
}

RtMidiHandle IRealTimeMidi::applicationInstanceAt(int port) const {
    return port >= 0 && port < slotCount ? m_application[port] : 0;
}

long IRealTimeMidi::hardwareInstanceFor(RtMidiHandle application) const {
    // Unused slots hold 0, so without this test a 0 would match the first of them.
    if (application == 0) return -1;
    for (int k = 0; k < slotCount; ++k) {
        if (m_application[k] == application) return m_hardware[k];
    }
    return -1;
}

int IRealTimeMidi::hardwareInstanceCount() const {
    return static_cast<int>(
        std::count_if(m_hardware.begin(), m_hardware.end(), [](RtMidiHandle h) { return h != 0; }));
}

int IRealTimeMidi::applicationInstanceCount() const {
    return static_cast<int>(std::count_if(m_application.begin(), m_application.end(),
                                          [](RtMidiHandle h) { return h != 0; }));
}

RtMidiHandle IRealTimeMidi::hardwareInstanceAt(int slot) const {
    return slot >= 0 && slot < slotCount ? m_hardware[slot] : 0;
}

// The index counts through the full instance list, not the slots, so it also reaches instances
// that are not "MPU" hardware.
RtMidiHandle IRealTimeMidi::instanceAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_instances.size()) ? m_instances[index].handle
                                                                      : 0;
}

std::uint32_t IRealTimeMidi::currentTime() const {
    return m_clock != nullptr ? m_clock->milliseconds() : 0;
}

int IRealTimeMidi::versionText(IString& out) {
    unsigned version = 0;
    if (store(rtmidiVersion(version)) != 0) return lastResult();
    char text[32];
    // The version is packed in fields of 2, 4, 4, 2 and 4 bits from bit 15 down: 0x4852 gives
    // "1.2.1.1.2".
    std::snprintf(text, sizeof text, "%u.%u.%u.%u.%u", (version >> 14) & 0x3, (version >> 10) & 0xF,
                  (version >> 6) & 0xF, (version >> 4) & 0x3, version & 0xF);
    out = IString(text);
    return 0;
}

int IRealTimeMidi::timedWait(std::uint32_t milliseconds) {
    // The result is only returned, not stored, so a wait leaves lastResult() as it was.
    return rtmidiTimedWait(milliseconds, 0);
}

int IRealTimeMidi::enable(RtMidiHandle instance, std::uint32_t flags) {
    return store(rtmidiEnableInstance(instance, flags));
}

// The top bit of each byte is dropped, which keeps the value within 0-16383: 0x40 and 0x00 give
// 8192.
int IRealTimeMidi::fourteenBitValue(std::uint8_t mostSignificant, std::uint8_t leastSignificant) {
    return ((mostSignificant & 0x7F) << 7) | (leastSignificant & 0x7F);
}
