#pragma once
// The audio recorder's fixed texts.

#include "sequence/ProgramIdentity.hpp"

inline constexpr const char* kAudioRecorderSaveTitle = "Save";
inline constexpr const char* kAudioRecorderQuestionTitle = kProgramTitle;
inline constexpr const char* kAudioRecorderOverwriteQuestion = "File Exists!! Overwrite?";
inline constexpr const char* kAudioRecorderMciErrorTitle = "MCI ERROR";
// Longest text of a media control error (the original's 256-byte buffer).
inline constexpr unsigned kAudioRecorderMciTextSize = 256;

// Our own, for what the program used to lose silently.
inline constexpr const char* kAudioRecorderSettingsProblem =
    "SEQUENCE.INI holds a recording format the recorder cannot use:";
inline constexpr const char* kAudioRecorderTakeKeptAt = "The recorded take is kept in ";
inline constexpr const char* kAudioRecorderTakeIncomplete =
    "The recorded take could not be written completely.";
inline constexpr const char* kAudioRecorderNotSaved = "The recorded take was not saved.";
