#pragma once
// The tool windows' fly-over texts in the string table (control id + 5000, + 10000),
// put there once by the first window that needs them. GUI thread.

inline constexpr unsigned long kFlyTextOffset = 5000;
inline constexpr unsigned long kLongTextOffset = 10000;

void registerToolWindowStrings();
