#pragma once
// The columns of a MIDI track's row in the main window's track grid. The track writes its
// own cells; the grid lays out the rest around them.

#include "platform/base/IString.hpp"

inline constexpr int kTrackGridColumns = 12;

// Columns.
inline constexpr int kTrackGridNumberColumn = 1;
inline constexpr int kTrackGridRecordColumn = 2;
inline constexpr int kTrackGridNameColumn = 3;
inline constexpr int kTrackGridChannelColumn = 4;
inline constexpr int kTrackGridProgramColumn = 5;
inline constexpr int kTrackGridBankColumn = 6;
inline constexpr int kTrackGridTransposeColumn = 7;
inline constexpr int kTrackGridMuteColumn = 8;
inline constexpr int kTrackGridLoopColumn = 9;
inline constexpr int kTrackGridPortColumn = 10;
inline constexpr int kTrackGridSpacerColumn = 11;
inline constexpr int kTrackGridVolumeColumn = 12;

// "-": no program, bank or port.
inline constexpr char kTrackGridNone[] = "-";

// Channel 0-15 as the grid shows it, 1-based in three characters ("  1", " 16").
IString trackGridChannelText(int channel);

// A stored program (0-127, -1 none) as column 5 shows it under the program numbering.
IString programGridText(int program);
