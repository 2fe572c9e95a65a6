#pragma once
// The port lists of the Connections page and the port mapper: the wrapper's instance names
// (32-character slots, blank-padded) with the user's names from SEQUENCE.INI "Ports".

#include <vector>

#include "platform/base/IString.hpp"

class IProfile;
class IRealTimeMidi;

namespace settings {

// The slots the wrapper writes into a buffer of `bufferSize` bytes; none without a wrapper
// or when it knows no instance.
std::vector<IString> instanceSlots(const IRealTimeMidi* wrapper, int bufferSize);
// The slots of a buffer the wrapper filled, `count` of them (count <= 0: none).
std::vector<IString> slotsOfBuffer(const char* buffer, int bufferSize, int count);

struct PortEntryStruct {
    IString instance;  // the slot without its blanks at either end
    IString text;      // as listed: the instance, or instance " - " the user's name
};

std::vector<PortEntryStruct> portEntries(const std::vector<IString>& slots,
                                         const IProfile& profile);

// The entry a stored port names: the first whose instance equals it, else the first whose
// text contains it; -1 for none (an empty name selects nothing).
long findStoredPort(const std::vector<PortEntryStruct>& entries, const IString& stored);

// The stored port of "Connections": the port key, else "Hardware Instance", else empty.
IString storedPort(const IProfile& profile, const char* key);

}  // namespace settings
