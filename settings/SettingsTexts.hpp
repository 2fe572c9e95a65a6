#pragma once
// Ids, texts, profile names and initial values of the settings notebook, the patch-list
// editor and the port mapper, in one place.

#include "platform/ui/ISize.hpp"

namespace settings {

// Window ids: the notebook's controls are kSettingsId + n.
inline constexpr unsigned long kSettingsId = 15200;
inline constexpr unsigned long kNotebookId = 15201;
inline constexpr unsigned long kColorWheelId = 15244;
inline constexpr unsigned long kPatchListId = 15000;
inline constexpr unsigned long kPortMapperId = 15000;
inline constexpr unsigned long kSettingsHelpPanel = 211;

// Applications of SEQUENCE.INI.
inline constexpr const char* kConnectionsApp = "Connections";
inline constexpr const char* kMetronomeApp = "Metronome";
inline constexpr const char* kColorsApp = "Colors";
inline constexpr const char* kAutostartApp = "Autostart";
inline constexpr const char* kAdvancedApp = "Advanced";
inline constexpr const char* kThruApp = "MIDI Thru";
inline constexpr const char* kPatchNamesApp = "Patch Names";
inline constexpr const char* kAudioApp = "Audio Recording";
inline constexpr const char* kPortsApp = "Ports";

// Window titles and messages.
inline constexpr const char* kSettingsTitle = "Settings";
inline constexpr const char* kPatchListTitle = "Patch List";
inline constexpr const char* kPortMapTitle = "Port Map";
inline constexpr const char* kCannotDeleteText = "Cannot delete default patch lists";
inline constexpr const char* kDeleteQuestionText =
    "Are you sure you want to delete this patch list?";
inline constexpr const char* kMaximumReachedText = "Maximum of 128 reached - Cannot add more";
inline constexpr const char* kTitleMissingText = "You must enter a title for this patch list";
inline constexpr const char* kOverwriteQuestionText = "This patch list already exists - Overwrite?";
inline constexpr const char* kNumericTitleText =
    "\"Numeric\" is the built-in patch list - please choose another title";
inline constexpr const char* kWriteFailedText = "The settings could not be written:\n";

// Patch lists.
inline constexpr const char* kNumericList = "Numeric";
inline constexpr const char* kBlankPatch = "(blank)";
inline constexpr const char* kLineSeparator = " - ";
inline constexpr int kPatchLines = 128;

// Port lists: the wrapper's names are 32-character slots; ten fit in 350 bytes.
inline constexpr int kInstanceNameWidth = 32;
inline constexpr int kInstanceBufferSize = 350;

// Layout.
inline constexpr int kCompactScreenWidth = 800;
inline constexpr ISize kSettingsSize{436, 460};
inline constexpr int kSettingsLeft = 50;
inline constexpr int kSettingsTopGap = 55;
inline constexpr ISize kPortListSize{315, 100};
inline constexpr ISize kCompactPortListSize{285, 100};
inline constexpr ISize kPatchListSize{400, 375};
inline constexpr int kPortMapperButtonWidth = 78;
inline constexpr int kCompactPortMapperButtonWidth = 69;
inline constexpr unsigned long kWaveFileLimit = 1024;

}  // namespace settings
