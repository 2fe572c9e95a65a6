#pragma once
// What a profile throws beside plain IAccessError (a file that cannot be read or written).

#include "platform/base/IException.hpp"

// The profile file exists but is not in our format; the text names the file and line.
KESTRUNE_DECLARE_EXCEPTION(IProfileDamaged, IAccessError)
// A read of a key (or of an application) that the profile does not hold.
KESTRUNE_DECLARE_EXCEPTION(IProfileKeyNotFound, IAccessError)
