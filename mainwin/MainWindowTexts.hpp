#pragma once
// The main window's fixed texts and values.

#include "sequence/ProgramIdentity.hpp"

inline constexpr const char* kMainToolBarText = "Kestrune Sequencer Controls";
inline constexpr const char* kInitialTimeSignature = "4/4";
inline constexpr int kPositionDisplayLimit = 11;
inline constexpr int kTimeDisplayLimit = 12;
inline constexpr int kTimeSignatureLimit = 5;
inline constexpr int kSpinLimit = 3;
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
