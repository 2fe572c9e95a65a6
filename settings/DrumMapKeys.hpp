#pragma once
// The key of a drum record as the user types it: decimal digits alone, 0 to 127.

#include "platform/base/IString.hpp"

namespace settings {

enum class DrumKeyCheck { empty, notNumeric, outOfRange, valid };

// A sign or a blank counts as a non-digit; leading zeros are allowed ("007" is 7).
DrumKeyCheck checkDrumKey(const IString& key);
// The note name of a valid key ("C5" for 60), else empty.
IString drumKeyName(const IString& key);

}  // namespace settings
