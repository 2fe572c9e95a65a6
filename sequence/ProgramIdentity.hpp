#pragma once
// The program's name and its profile files, one constant each for every folder.

inline constexpr const char* kProgramTitle = "Kestrune Sequencer";
inline constexpr const char* kSettingsProfileName = "SEQUENCE.INI";
inline constexpr const char* kPatchProfileName = "PATCHES.INI";
inline constexpr const char* kDrumProfileName = "DRUMS.INI";
