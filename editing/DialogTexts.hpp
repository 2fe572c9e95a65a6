#pragma once
// What every dialog of the editing windows shares.

inline constexpr const char* kOkText = "~Ok";
inline constexpr const char* kCancelText = "~Cancel";
inline constexpr unsigned long kClientCanvasId = 0x8008;  // every window's multi-cell client
