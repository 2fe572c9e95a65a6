#include "mainwin/TrackGrid.hpp"

#include <gtest/gtest.h>

#include "mainwin/GridColorSettings.hpp"
#include "tests/mainwin/trackgrid/TrackGridWindow.hpp"

namespace {

GridColorSettings distinctColors() {
    GridColorSettings colors;
    for (int pair = 0; pair < GridColorSettings::pairCount; ++pair)
        colors.pairs[pair] = {0x100000u * (pair + 1), 0x000100u * (pair + 1)};
    return colors;
}

}  // namespace

// After a new sequence the grid's rows show the track number and the default channel:
// row 2 "1" and "1", row 18 "17" and "1"; the other defaults as laid down.
TEST(FillTrackGrid, DefaultRowContents) {
    TrackGridWindow window;
    ICellGrid& grid = *window.grid;
    fillTrackGrid(grid, 32, GridColorSettings());
    EXPECT_EQ(grid.rowCount(), 33);
    EXPECT_EQ(grid.cellText(2, 1), "1");
    EXPECT_EQ(grid.cellText(2, 4), "1");
    EXPECT_EQ(grid.cellText(17, 4), "16");
    EXPECT_EQ(grid.cellText(18, 1), "17");
    EXPECT_EQ(grid.cellText(18, 4), "1");
    const char* defaults[13] = {nullptr, "32", "", "", "1", "-", "-", "0", "", "0", "-", "", "100"};
    for (int column = 1; column <= 12; ++column)
        EXPECT_EQ(grid.cellText(33, column), defaults[column]) << column;
    for (int column = 1; column <= 12; ++column)
        EXPECT_EQ(grid.cellText(1, column), kTrackGridTitles[column - 1]) << column;
}

// Column 11 never shows a grid line; right-aligned columns have top-left headers.
TEST(FillTrackGrid, SpacerColumnAndAlignment) {
    TrackGridWindow window;
    ICellGrid& grid = *window.grid;
    fillTrackGrid(grid, 32, GridColorSettings());
    for (int row = 1; row <= 33; ++row) EXPECT_EQ(grid.cellAt(row, 11)->isSelectable(), 0) << row;
    EXPECT_EQ(grid.cellAt(1, 11)->alignment(), 2);
    EXPECT_EQ(grid.cellAt(1, 4)->alignment(), 0);
    EXPECT_EQ(grid.cellAt(5, 4)->alignment(), 2);
    EXPECT_EQ(grid.cellAt(5, 3)->alignment(), 0);
    EXPECT_EQ(grid.cellAt(5, 3)->isSelectable(), 1);
}

// The columns end at x 693 and the grid is at least 695 by 18 x (n + 1) pixels.
TEST(FillTrackGrid, LayoutOfTheColumns) {
    TrackGridWindow window;
    ICellGrid& grid = *window.grid;
    fillTrackGrid(grid, 32, GridColorSettings());
    EXPECT_EQ(grid.cellAt(2, 12)->rect().left(), 643);
    EXPECT_EQ(grid.cellAt(2, 12)->rect().right(), 693);
    EXPECT_EQ(grid.minimumSize(), ISize(695, 18 * 33));
}

// A format 0 sequence has one track row, row 2.
TEST(FillTrackGrid, FormatZeroHasOneTrackRow) {
    TrackGridWindow window(2);
    fillTrackGrid(*window.grid, 1, GridColorSettings());
    EXPECT_EQ(window.grid->cellText(2, 1), "1");
    EXPECT_EQ(window.grid->cellText(2, 12), "100");
}

// Each column takes its own colour pair; the Title pair colours the header and the
// number column, and filling again with new colours recolours them.
TEST(FillTrackGrid, ColumnsTakeTheirColourPairs) {
    TrackGridWindow window;
    ICellGrid& grid = *window.grid;
    fillTrackGrid(grid, 32, GridColorSettings());
    const GridColorSettings colors = distinctColors();
    fillTrackGrid(grid, 32, colors);
    const struct {
        int column, pair;
    } cases[] = {{1, GridColorSettings::title}, {2, GridColorSettings::punch},
                 {3, GridColorSettings::tName}, {4, GridColorSettings::channel},
                 {5, GridColorSettings::no},    {6, GridColorSettings::bank},
                 {7, GridColorSettings::trans}, {8, GridColorSettings::mute},
                 {9, GridColorSettings::loop},  {10, GridColorSettings::port},
                 {12, GridColorSettings::vol}};
    for (const auto& c : cases) {
        IColor background, foreground;
        grid.cellBackground(background, 7, c.column);
        grid.cellForeground(foreground, 7, c.column);
        EXPECT_EQ(background.asRGBLong(), colors.pairs[c.pair].background) << c.column;
        EXPECT_EQ(foreground.asRGBLong(), colors.pairs[c.pair].foreground) << c.column;
        grid.cellBackground(background, 1, c.column);
        EXPECT_EQ(background.asRGBLong(), colors.pairs[GridColorSettings::title].background)
            << c.column;
    }
}
