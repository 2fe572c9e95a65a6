/*
 * Turns the wrapper's buffer of fixed-width instance names into entries for a port choice, and
 * finds the entry a stored setting refers to. The padded slot is the key for the user's name,
 * while its stripped form is what gets shown and compared.
 */
#include "settings/PortEntries.hpp"

#include <algorithm>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/profile/IProfile.hpp"
#include "settings/ProfileReads.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

std::vector<IString> slotsOfBuffer(const char* buffer, int bufferSize, int count) {
    std::vector<IString> slots;
    // Stops at the last slot that fits whole: with a width of 32, a 100-byte buffer gives three,
    // however large the count.
    for (int i = 0; i < count && kInstanceNameWidth * (i + 1) <= bufferSize; ++i)
        slots.emplace_back(buffer + kInstanceNameWidth * i, std::size_t(kInstanceNameWidth));
    return slots;
}

std::vector<IString> instanceSlots(const IRealTimeMidi* wrapper, int bufferSize) {
    if (wrapper == nullptr || bufferSize <= 0) return {};
    std::vector<char> buffer(std::size_t(bufferSize), '\0');
    const int count = wrapper->instanceNames(buffer.data(), bufferSize);
    return slotsOfBuffer(buffer.data(), bufferSize, count);
}

std::vector<PortEntryStruct> portEntries(const std::vector<IString>& slots,
                                         const IProfile& profile) {
    std::vector<PortEntryStruct> entries;
    for (const IString& slot : slots) {
        PortEntryStruct entry;
        entry.instance = IString::stripBlanks(slot);
        entry.text = entry.instance;
        // Looked up with the blanks still on; the stripped name would be a different key.
        if (profile.containsKeyName(slot, kPortsApp))
            entry.text += IString(kLineSeparator) + profile.elementWithKey(slot, kPortsApp);
        entries.push_back(entry);
    }
    return entries;
}

long findStoredPort(const std::vector<PortEntryStruct>& entries, const IString& stored) {
    // The first run stores the name as its padded slot.
    const IString name = IString::stripBlanks(stored);
    if (name.isEmpty()) return -1;
    // Exact matches are tried on all entries before partial ones. With "Synth 10" ahead of "Synth
    // 1", a stored "Synth 1" thus finds the second.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].instance == name) return long(i);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text.indexOf(name) != 0) return long(i);
    return -1;
}

// Falls back to the common "Hardware Instance" key, then to an empty string.
IString storedPort(const IProfile& profile, const char* key) {
    return textOr(profile, key, kConnectionsApp,
                  textOr(profile, "Hardware Instance", kConnectionsApp, ""));
}

}  // namespace settings
