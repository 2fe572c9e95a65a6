#pragma once
// One System Exclusive message sent at once from a source instance, in a record sized to
// it. A message without bytes or not whole is never sent.

#include <cstdint>

#include "views/SysExBytes.hpp"

// True when the message was handed to the subsystem (its result is not examined).
bool transmitSysEx(std::uint32_t source, const SysExBytes& message);
