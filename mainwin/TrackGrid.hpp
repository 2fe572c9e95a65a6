#pragma once
// The track grid: the main window's cell grid of MIDI tracks, one row per track below a
// header row. Its columns are fixed in sequence/TrackRowColumns.hpp, where the tracks that
// write their own rows find them too.

#include "sequence/TrackRowColumns.hpp"

class ICellGrid;
struct GridColorSettings;

inline constexpr unsigned long kTrackGridId = 15018;
inline constexpr int kTrackGridRowHeight = 18;
inline constexpr int kTrackGridDefaultWidth = 20;

inline constexpr int kTrackGridWidths[kTrackGridColumns] = {19, 16, 307, 51, 51, 41,
                                                            40, 32, 41,  25, 15, 50};
inline constexpr const char* kTrackGridTitles[kTrackGridColumns] = {
    "No.",  "Pc",   "Track Name", "Channel", "Program", "Bank",
    "Trns", "Mute", "Loop",       "Port",    "",        "Volume"};

// Rows from this one on default to channel 1.
inline constexpr int kTrackGridLastChannelRow = 17;

// Lays out the grid for that many track rows. The caller has cleared the grid and given it
// tracks + 1 rows of 12 columns.
void fillTrackGrid(ICellGrid& grid, int tracks, const GridColorSettings& colors);

// Paints the grid again from the colour pairs: the columns, the header row and column 1 of
// rows 2 to lastRow (rows beyond the grid are left out).
void applyTrackGridColors(ICellGrid& grid, int lastRow, const GridColorSettings& colors);

// The record mark in column 2 and the mute mark in column 8.
inline constexpr char kRecordMarkText[] = " X  ";
inline constexpr char kRecordMarkClearedText[] = "     ";
inline constexpr char kRecordMarkOffText[] = "    ";
inline constexpr char kMuteMarkText[] = "     X  ";
inline constexpr char kMuteMarkOffText[] = "        ";
// The selected row: columns 2-10 on this grey with white text.
inline constexpr unsigned kSelectedRowRed = 131, kSelectedRowGreen = 131, kSelectedRowBlue = 131;

// Columns 2-10 of the row take their column colours again (the record mark stays red).
void paintTrackRow(ICellGrid& grid, int row, const GridColorSettings& colors);
// Columns 2-10 of the row in the selection's grey and white (the record mark stays red).
void highlightTrackRow(ICellGrid& grid, int row);
