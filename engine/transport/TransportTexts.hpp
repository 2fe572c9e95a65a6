/*
 * Keeps the wording of the transport's question box and the layouts of its position and time
 * displays in one place.
 */
#pragma once
// The transport's own texts and display formats.

#include "sequence/ProgramIdentity.hpp"

inline constexpr const char* kTransportBoxTitle = kProgramTitle;
inline constexpr const char* kKeepTakeQuestion = "Do you want to keep the take?";
inline constexpr const char* kInitialPositionText = "001:01:000";
// Equals kElapsedFormat filled with four zeros, so change them together.
inline constexpr const char* kInitialElapsedText = "000:00:00:00";
inline constexpr const char* kElapsedFormat = "%.3d:%.2d:%.2d:%.2d";
