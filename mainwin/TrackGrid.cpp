/*
 * Builds and paints the table of tracks: texts, widths, alignment and colours for a header row and
 * the data rows below it. fillTrackGrid does the full set-up, while applyTrackGridColors repeats
 * the colour part through the same paintColumns helper. highlightTrackRow and paintTrackRow are
 * opposites for a single row, and both finish by restoring the red mark. No state is kept between
 * calls: each works from the grid and colours passed in. Grid rows and columns count from 1, so
 * lookups in the constant tables subtract 1.
 */
#include "mainwin/TrackGrid.hpp"

#include <algorithm>

#include "mainwin/GridColorSettings.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IFont.hpp"

namespace {

constexpr std::uint8_t kAlignTopLeft = 0;
constexpr std::uint8_t kAlignRight = 2;
constexpr int kRightAlignedColumns[] = {4, 5, 6, 7, 9, 11};
constexpr int kTopLeftHeaderColumns[] = {4, 5, 6, 7, 9, 10, 12};

// The colour pair of each column; -1 for the spacer column, which keeps the grid's own.
constexpr int kColumnPairs[kTrackGridColumns] = {GridColorSettings::title,
                                                 GridColorSettings::punch,
                                                 GridColorSettings::tName,
                                                 GridColorSettings::channel,
                                                 GridColorSettings::no,
                                                 GridColorSettings::bank,
                                                 GridColorSettings::trans,
                                                 GridColorSettings::mute,
                                                 GridColorSettings::loop,
                                                 GridColorSettings::port,
                                                 -1,
                                                 GridColorSettings::vol};

IColor colorOf(std::uint32_t rgb) {
    return IColor::fromRGBLong(rgb);
}

void setTitleColors(ICellGrid& grid, int row, int column, const GridColorSettings& colors) {
    const GridColorPairStruct& title = colors.pairs[GridColorSettings::title];
    grid.setCellBackground(row, column, colorOf(title.background));
    grid.setCellForeground(row, column, colorOf(title.foreground));
}

void fillTrackRow(ICellGrid& grid, int row, const GridColorSettings& colors) {
    setTitleColors(grid, row, kTrackGridNumberColumn, colors);
    grid.setCellText(row, kTrackGridNumberColumn, IString(row - 1));
    // Row 2 gets number 1 and channel 1, row 17 gets number 16 and channel 16. Row 18 gets number
    // 17 but channel 1, since MIDI has only 16 channels.
    grid.setCellText(row, kTrackGridChannelColumn,
                     IString(row <= kTrackGridLastChannelRow ? row - 1 : 1));
    grid.setCellText(row, kTrackGridProgramColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridBankColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridTransposeColumn, "0");
    grid.setCellText(row, kTrackGridLoopColumn, "0");
    grid.setCellText(row, kTrackGridPortColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridVolumeColumn, "100");
    grid.cellAt(row, kTrackGridSpacerColumn)->setSelectable(0);
}

// The column pairs of columns 2-10 and 12, then the Title pair on the header row.
void paintColumns(ICellGrid& grid, const GridColorSettings& colors) {
    // Column 1 is left out because its cells take the Title pair one by one, row by row.
    for (int column = 2; column <= kTrackGridColumns; ++column) {
        const int pair = kColumnPairs[column - 1];
        if (pair < 0) continue;
        grid.setColumnForeground(column, colorOf(colors.pairs[pair].foreground));
        grid.setColumnBackground(column, colorOf(colors.pairs[pair].background));
    }
    // Runs after the column calls so that the header cells end with the Title pair and not with
    // their column's colours.
    for (int column = 1; column <= kTrackGridColumns; ++column)
        if (column != kTrackGridSpacerColumn) setTitleColors(grid, 1, column, colors);
}

// The record mark shows red whatever the row's colours.
void keepRecordMarkRed(ICellGrid& grid, int row) {
    IString mark = grid.cellText(row, kTrackGridRecordColumn);
    // Character positions count from 1, so in " X  " the mark is character 2. The length test
    // keeps empty or shorter text from being indexed.
    if (mark.length() >= 2 && mark.charAt(2) == 'X')
        grid.setCellForeground(row, kTrackGridRecordColumn, IColor::red);
}

}  // namespace

void paintTrackRow(ICellGrid& grid, int row, const GridColorSettings& colors) {
    for (int column = 2; column <= 10; ++column) {
        // Columns 2 to 10 read table entries 1 to 9. The -1 of the spacer is entry 10, so no test
        // is needed here, but a loop reaching column 11 would need one.
        const GridColorPairStruct& pair = colors.pairs[kColumnPairs[column - 1]];
        grid.setCellBackground(row, column, colorOf(pair.background));
        grid.setCellForeground(row, column, colorOf(pair.foreground));
    }
    // Must follow the loop, which has just given the record column its ordinary text colour.
    keepRecordMarkRed(grid, row);
}

void highlightTrackRow(ICellGrid& grid, int row) {
    const IColor grey(kSelectedRowRed, kSelectedRowGreen, kSelectedRowBlue);
    for (int column = 2; column <= 10; ++column) {
        grid.setCellBackground(row, column, grey);
        grid.setCellForeground(row, column, IColor::white);
    }
    // Comes last because the loop has turned the mark's text white.
    keepRecordMarkRed(grid, row);
}

void applyTrackGridColors(ICellGrid& grid, int lastRow, const GridColorSettings& colors) {
    // The column numbers are fixed, so a grid with fewer than 12 columns, or without a header row,
    // is left untouched.
    if (grid.columnCount() < kTrackGridColumns || grid.rowCount() < 1) return;
    paintColumns(grid, colors);
    // A lastRow of 40 on a grid of 34 rows stops at 34; a lastRow below 2 paints no number cell.
    for (int row = 2; row <= std::min(lastRow, grid.rowCount()); ++row)
        setTitleColors(grid, row, kTrackGridNumberColumn, colors);
}

void fillTrackGrid(ICellGrid& grid, int tracks, const GridColorSettings& colors) {
    if (grid.columnCount() < kTrackGridColumns || grid.rowCount() < 1) return;
    grid.setGridFont(IFont("WarpSans", 9));
    grid.setExplicitColumnWidths(1);
    // The uniform size comes first; the loop below then gives each column its own width.
    grid.setCellSize(kTrackGridRowHeight, kTrackGridDefaultWidth);
    for (int column = 1; column <= kTrackGridColumns; ++column) {
        grid.setColumnWidth(column, kTrackGridWidths[column - 1]);
        grid.setCellText(1, column, kTrackGridTitles[column - 1]);
    }
    for (int column : kRightAlignedColumns) grid.setColumnAlignment(column, kAlignRight);
    // Set cell by cell after the column alignment, so that a title such as Channel stands top left
    // above right-aligned values.
    for (int column : kTopLeftHeaderColumns) grid.setCellAlignment(1, column, kAlignTopLeft);
    paintColumns(grid, colors);
    grid.cellAt(1, kTrackGridSpacerColumn)->setSelectable(0);
    // 32 tracks fill rows 2 to 33; on a grid of only 20 rows the filling stops at row 20.
    const int lastRow = std::min(tracks + 1, grid.rowCount());
    for (int row = 2; row <= lastRow; ++row) fillTrackRow(grid, row, colors);
    grid.layout();
}
