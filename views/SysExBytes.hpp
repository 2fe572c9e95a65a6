#pragma once
// System Exclusive messages as the librarian holds them: F0, data bytes 00-7F, F7.

#include <cstdint>
#include <string>
#include <vector>

using SysExBytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kSysExStart = 0xF0;
inline constexpr std::uint8_t kSysExEnd = 0xF7;

// F0 first, F7 last, only data bytes between: the one form that is sent or written to .syx.
bool isWholeSysEx(const SysExBytes& bytes);

// The bytes as the editor shows them: two upper-case digits and a blank each.
std::string sysExBytesText(const SysExBytes& bytes);
