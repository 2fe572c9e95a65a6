#pragma once
// The track grid: the main window's cell grid of MIDI tracks, one row per track below a
// header row. Its columns are fixed here, for fillTrackGrid and for the tracks that write
// their own rows.

#include "platform/base/IString.hpp"

class ICellGrid;
struct GridColorSettings;

inline constexpr unsigned long kTrackGridId = 15018;
inline constexpr int kTrackGridColumns = 12;
inline constexpr int kTrackGridRowHeight = 18;
inline constexpr int kTrackGridDefaultWidth = 20;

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

inline constexpr int kTrackGridWidths[kTrackGridColumns] = {19, 16, 307, 51, 51, 41,
                                                            40, 32, 41,  25, 15, 50};
inline constexpr const char* kTrackGridTitles[kTrackGridColumns] = {
    "No.",  "Pc",   "Track Name", "Channel", "Program", "Bank",
    "Trns", "Mute", "Loop",       "Port",    "",        "Volume"};

// "-": no program, bank or port.
inline constexpr char kTrackGridNone[] = "-";
// Rows from this one on default to channel 1.
inline constexpr int kTrackGridLastChannelRow = 17;

// Channel 0-15 as the grid shows it, 1-based in three characters ("  1", " 16").
IString trackGridChannelText(int channel);

// Lays out the grid for that many track rows. The caller has cleared the grid and given it
// tracks + 1 rows of 12 columns.
void fillTrackGrid(ICellGrid& grid, int tracks, const GridColorSettings& colors);
