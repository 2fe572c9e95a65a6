#pragma once
// Ids, texts, colours and sizes of the rhythm editor and its Drum Fill dialog.

#include "platform/ui/IColor.hpp"

// Windows and controls.
inline constexpr unsigned long kDrumGridEditorId = 16100;
inline constexpr unsigned long kDrumGridId = 16101;
inline constexpr unsigned long kDrumNewButton = 16102, kDrumOpenButton = 16103,
                               kDrumCloseButton = 16104, kDrumClearButton = 16105,
                               kDrumFillButton = 16106, kDrumPlayButton = 16108,
                               kDrumStopButton = 16109, kDrumForwardButton = 16112,
                               kDrumBackwardButton = 16113, kDrumMapButton = 16114;
inline constexpr unsigned long kDrumToolBarButtons[] = {
    kDrumNewButton,  kDrumOpenButton, kDrumCloseButton,   kDrumClearButton,    kDrumFillButton,
    kDrumPlayButton, kDrumStopButton, kDrumForwardButton, kDrumBackwardButton, kDrumMapButton};
inline constexpr int kDrumToolBarButtonCount = 10;
inline constexpr unsigned long kDrumCellMenu = 16115, kDrumAddEditItem = 16116,
                               kDrumDeleteItem = 16117;
inline constexpr unsigned long kDrumViewPortId = 16118, kDrumToolBarId = 16119,
                               kDrumBarsLabelId = 16120, kDrumFlyTextId = 16121,
                               kDrumBarsBackId = 16122;
inline constexpr unsigned long kDrumFillId = 16250;
inline constexpr unsigned long kDrumFlyOverOffset = 5000, kDrumLongTextOffset = 10000;
inline constexpr unsigned long kDrumFlyOverDelayMs = 500;

// The grid.
inline constexpr int kDrumGridRows = 48, kDrumGridColumns = 41;
inline constexpr int kDrumGridSteps = 32;
inline constexpr int kFirstDrumKey = 35, kLastDrumKey = 81;
inline constexpr int kDrumKeyOfRow = 33;  // row r plays key r + 33
inline constexpr int kDrumBarColumn = 21;
inline constexpr int kDrumRowHeight = 16, kDrumSeparatorWidth = 20;
inline constexpr int kDrumNameWidth = 112, kDrumNameWidthAt800 = 105;
inline constexpr unsigned kDrumEntryLength = 3;
inline constexpr int kDrumPatternDivision = 480;
inline constexpr int kMinimumPatternDivision = 4;  // a sixteenth of at least one tick
const IColor kDrumHeaderBackground(0, 0, 170);
const IColor kDrumNameBackground(204, 204, 204);
const IColor kDrumFilledBackground(0, 255, 255);

// Notes.
inline constexpr unsigned char kDrumNoteOn = 0x99, kDrumNoteOff = 0x89;
inline constexpr unsigned char kDrumNoteOffVelocity = 64, kDrumPreviewVelocity = 127;
inline constexpr unsigned kDrumPreviewLengthMs = 200;

// Texts.
inline constexpr const char* kRhythmEditorTitle = "Rhythm Editor";
inline constexpr const char* kRhythmEditorTitlePrefix = "Rhythm Editor - ";
inline constexpr const char* kDrumHeaderText = "Instrument";
inline constexpr const char* kDrumBarLineText = "    |";
inline constexpr const char* kInvalidNumberTitle = "Invalid number";
inline constexpr const char* kVelocityRangeText = "Range must be between 0 and 127";
inline constexpr const char* kBeginningReachedText = "You have reached the beginning";
inline constexpr const char* kSaveDialogTitle = "Save";
inline constexpr const char* kOpenDialogTitle = "Open a drum pattern";
inline constexpr const char* kPatternFilePattern = "*.dpf";
inline constexpr const char* kPatternExtension = ".dpf";
inline constexpr const char* kCantSaveText = "Can't save ";
inline constexpr const char* kCantOpenText = "Can't open file: ";
inline constexpr const char* kWrongFileTypeText = "Wrong file type";
inline constexpr const char* kInvalidHeaderLengthText = "Invalid Header Length";
inline constexpr const char* kWrongTrackCountText = "Wrong number of tracks";
inline constexpr const char* kFailOnReadText = "Fail on read of file";
inline constexpr const char* kPatternEmptyText = "Pattern is empty";
inline constexpr const char* kOverwriteTrackText =
    "This track has events - Do you want to overwrite?";
inline constexpr const char* kFillWhilePlayingText =
    "The sequence is playing: stop it before filling a track";
inline constexpr const char* kDrumFillTitle = "Drum Fill";
