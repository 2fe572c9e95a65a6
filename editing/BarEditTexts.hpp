#pragma once
// The texts, ids and sizes of the bar commands, the data filter, quantize and the scrap
// viewer.

#include "editing/DialogTexts.hpp"

inline constexpr const char* kSelectTrackFirstText = "You must select a track first";
inline constexpr const char* kSelectTrackToQuantizeText = "You must select a track to quantize";
inline constexpr const char* kNoEventsToQuantizeText = "There are no events to quantize";
inline constexpr const char* kTrackEmptyText = "Track is empty";
inline constexpr const char* kBufferEmptyText = "Buffer is empty - Nothing to paste";
inline constexpr const char* kScrapEmptyText = "Scrap buffer is empty";
inline constexpr const char* kProgramTitle = "Kestrune Sequencer";
inline constexpr const char* kNothingToQuantizeText = "You must select an event(s) to quantize";
inline constexpr const char* kQuantizeDoneText = "Quantization complete";

// Window ids.
inline constexpr unsigned long kDataFilterId = 15350;
inline constexpr unsigned long kCutId = 15450;
inline constexpr unsigned long kCopyId = 15550;
inline constexpr unsigned long kPasteId = 15650;
inline constexpr unsigned long kQuantizeId = 15000;
inline constexpr unsigned long kScrapViewerId = 15000;

// The wide layouts are for screens wider than this.
inline constexpr int kWideScreen = 800;
inline constexpr unsigned long kQuantizeCanvasId = 32776;
// Fly-over help: string-table offsets from a control's id, delays, the fly text's id
// (after the dialog's last control).
inline constexpr unsigned long kShortTextId = 5000, kLongTextId = 10000;
inline constexpr unsigned long kFlyOverInitialMs = 1000, kFlyOverDelayMs = 100;
inline constexpr unsigned long kFlyTextWindowOffset = 40;
// Spin buttons: the arrows and frame, and a character of the font.
inline constexpr int kSpinFrameWidth = 20, kSpinCharacterWidth = 8, kSpinHeight = 24;
inline constexpr int kNoteSpinWidth = 58;

// Data filter.
inline constexpr const char* kDataFilterTitle = "Data Filter";
inline constexpr const char* kSecondaryFilterTitle = "Secondary Filter";
inline constexpr const char* kFilterKindTexts[] = {"Note", "Ctrl", "Key Aft",
                                                   "Prog", "Bend", "Chan Aft"};
inline constexpr const char* kMidiChannelText = "MIDI Channel";
inline constexpr const char* kRangeText = "Range";
inline constexpr const char* kValueText = "Value";
inline constexpr const char* kDurationText = "Duration";
inline constexpr const char* kUseSecondaryText = "Use Secondary Filter";
// The kind column starts below the groups' titles, its rows as high as a spin button.
inline constexpr int kFilterTitleHeight = 26, kFilterKindWidth = 72;
inline constexpr int kDataFilterLeft = 70, kDataFilterBelowTop = 391;
inline constexpr int kDataFilterWidth = 522, kDataFilterHeight = 331;
inline constexpr int kDataFilterWideWidth = 645, kDataFilterWideHeight = 360;

// Cut, copy and paste.
inline constexpr const char* kCutTitle = "Cut";
inline constexpr const char* kDeleteTitle = "Delete";
inline constexpr const char* kCopyTitle = "Copy";
inline constexpr const char* kPasteTitle = "Paste";
inline constexpr int kCutLeft = 162, kCutBelowTop = 393, kCutWidth = 244, kCutHeight = 345;
inline constexpr int kCutWideWidth = 270;
inline constexpr int kCopyLeft = 185, kCopyBelowTop = 317, kCopyWidth = 212, kCopyHeight = 270;
inline constexpr int kPasteLeft = 162, kPasteBelowTop = 357, kPasteWidth = 211;
inline constexpr int kPasteHeight = 312;
inline constexpr int kBarDigits = 4;

// Quantize.
inline constexpr const char* kQuantizeTitle = "Quantize";
inline constexpr const char* kResolutionTexts[] = {"Whole",  "Half",      "Quarter",
                                                   "Eighth", "Sixteenth", "Thirty-second"};
inline constexpr int kDefaultResolution = 4;
inline constexpr int kQuantizeLeft = 141, kQuantizeBelowTop = 320;
inline constexpr int kQuantizeWidth = 285, kQuantizeHeight = 260;
inline constexpr unsigned long kQuantizeDoneCommand = 0x1001;

// Scrap viewer.
inline constexpr const char* kScrapViewerTitle = "Scrap Viewer";
inline constexpr const char* kClearScrapText = "~Clear Scrap";
inline constexpr int kScrapLeft = 90, kScrapBelowTop = 510, kScrapWidth = 470;
inline constexpr int kScrapHeight = 450, kScrapWideWidth = 510;
