/*
 * Holds the texts, limits, sizes and tempo values of the main window in one place, as inline
 * constants that many sources can include without a second definition. Some values depend on each
 * other, so check the neighbours before changing one.
 */
#pragma once
// The main window's fixed texts and values.

#include "sequence/ProgramIdentity.hpp"

inline constexpr const char* kMainToolBarText = "Kestrune Sequencer Controls";
inline constexpr const char* kInitialTimeSignature = "4/4";
inline constexpr int kPositionDisplayLimit = 11;
inline constexpr int kTimeDisplayLimit = 12;
// A meter such as 12/16 is five characters long, the initial 4/4 only three.
inline constexpr int kTimeSignatureLimit = 5;
inline constexpr int kSpinLimit = 3;
// The three tempo values belong together: the initial 120 has to stay between 8 and 500. The
// highest has three digits, the same number as kSpinLimit.
inline constexpr int kLowestTempo = 8;
inline constexpr int kHighestTempo = 500;
inline constexpr int kInitialTempo = 120;
// Tracks of the grid at start and after File > New.
inline constexpr int kNewSequenceGridTracks = 32;
inline constexpr int kTrackGridMarginX = 5;
inline constexpr int kTrackGridMarginY = 0;
inline constexpr int kInfoAreaMinimumWidth = 100;
inline constexpr int kInfoAreaMinimumHeight = 15;
inline constexpr int kCellCanvasMinimumWidth = 100;
inline constexpr int kCellCanvasMinimumHeight = 90;
// Widths of the display tool bar's fields, for their texts in "WarpSans" 9.
inline constexpr int kPositionDisplayWidth = 84;
inline constexpr int kTimeDisplayWidth = 96;
inline constexpr int kTimeSignatureWidth = 44;
inline constexpr int kSpinWidth = 56;

// Notices and questions of the transport, menu and close commands.
inline constexpr const char* kRecordingTitle = "Recording";
inline constexpr const char* kSelectRecordTrackText = "You must select a track for recording";
inline constexpr const char* kEndOfSequenceText = "You have hit the end of sequence";
inline constexpr const char* kBeginningOfSequenceText =
    "You have hit the beginning of the sequence";
inline constexpr const char* kStopBeforeExitText =
    "You must stop recording/playing before exiting program";
inline constexpr const char* kSaveChangesText = "Would you like to save your changes?";
inline constexpr const char* kSelectAppendTrackText = "You must select a track to append";
inline constexpr const char* kAppendQuestionText = "Do you want to append this track to itself?";
inline constexpr const char* kSelectViewTrackText = "You must select a track to view";
inline constexpr const char* kTrackEmptyText = "Track is empty";
inline constexpr const char* kStepRecordingTitle = "Step Recording";
inline constexpr const char* kSelectStepTrackText = "You must select a track for step recording";
inline constexpr const char* kScrapEmptyText = "Scrap buffer is empty";
inline constexpr const char* kNoDigitalAudioText =
    "Digital Audio is not available - Check soundcard";
// Panic: every channel's all-sound-off, hold-2-off and 128 note-offs.
inline constexpr int kPanicChannels = 16;
// An exclusive bound, as MIDI notes run from 0 to 127. With the two controllers, one panic comes
// to 16 * (2 + 128) = 2080 messages.
inline constexpr int kPanicNotes = 128;
// This and the next are MIDI controller numbers, not values; Hold 2 is released by a value below
// 64.
inline constexpr unsigned char kAllSoundOff = 120;
inline constexpr unsigned char kHold2Off = 69;
