#include <gtest/gtest.h>

#include <vector>

#include "mainwin/CellGridModel.hpp"
#include "platform/base/IException.hpp"

namespace {

constexpr int trackWidths[12] = {19, 16, 307, 51, 51, 41, 40, 32, 41, 25, 15, 50};

struct FakeOwner : CellGridCommandSink {
    struct Command {
        unsigned long p1, p2;
    };
    std::vector<Command> commands;
    void postGridCommand(unsigned long p1, unsigned long p2) override {
        commands.push_back({p1, p2});
    }
};

// The track grid as the main window lays it out: 33 x 12, margins (5, 0), row height 18.
class TrackGrid : public ::testing::Test {
  protected:
    TrackGrid() : grid(33, 12, 5, 0, 0, 0) {
        grid.setExplicitColumnWidths(1);
        grid.setCellSize(18, 20);
        for (int c = 1; c <= 12; ++c) grid.setColumnWidth(c, trackWidths[c - 1]);
        grid.setCommandSink(&owner);
        grid.layout(ISize(695, 594));
    }
    CellGridModel grid;
    FakeOwner owner;
};

}  // namespace

// Cells lie in row-major order: (r, c) is at position (r - 1) x columns + c.
TEST_F(TrackGrid, PositionsAreRowMajor) {
    EXPECT_EQ(grid.numberOfCells(), 396);
    EXPECT_EQ(grid.positionOf(3, 4), 28);
    EXPECT_EQ(grid.cellAtIndex(28), grid.cellAt(3, 4));
    EXPECT_EQ(grid.cellAt(3, 4)->row(), 3);
    EXPECT_EQ(grid.cellAt(3, 4)->column(), 4);
    EXPECT_EQ(grid.cellAtIndex(396), grid.cellAt(33, 12));
}

// cellAtIndex answers none outside 1 to the number of cells.
TEST_F(TrackGrid, CellAtIndexOutsideIsNone) {
    EXPECT_EQ(grid.cellAtIndex(0), nullptr);
    EXPECT_EQ(grid.cellAtIndex(-1), nullptr);
    EXPECT_EQ(grid.cellAtIndex(397), nullptr);
}

// cellAt checks its bounds: a place outside the grid is IPositionInvalid, never other memory.
TEST_F(TrackGrid, CellAtOutsideThrows) {
    const struct {
        int row, column;
    } outside[] = {{0, 1}, {1, 0}, {34, 1}, {1, 13}, {-1, 5}, {2, 100}};
    for (auto p : outside) {
        EXPECT_THROW(grid.cellAt(p.row, p.column), IPositionInvalid) << p.row << "," << p.column;
    }
    EXPECT_THROW(grid.setColumnWidth(13, 10), IPositionInvalid);
}

// With the track widths and left margin 5 the last column spans 643 to 693; the minimum
// size is 695 by 18 x 33.
TEST_F(TrackGrid, ExplicitWidthLayout) {
    const IRectangle& last = grid.cellAt(1, 12)->rect();
    EXPECT_EQ(last.left(), 643);
    EXPECT_EQ(last.right(), 693);
    EXPECT_EQ(grid.minimumSize(), ISize(695, 18 * 33));
    EXPECT_EQ(grid.cellAt(1, 1)->rect(), IRectangle(5, 594 - 18, 24, 594));
    EXPECT_EQ(grid.cellAt(33, 1)->rect(), IRectangle(5, 0, 24, 18));
}

// Without explicit widths every cell is window width / columns by window height / rows.
TEST(CellGridModelLayout, EvenCellsWithoutExplicitWidths) {
    CellGridModel grid(4, 3, 2, 1, 0, 0);
    grid.layout(ISize(100, 41));  // 33 x 10 cells
    EXPECT_EQ(grid.cellAt(1, 1)->rect(), IRectangle(2, 30, 35, 40));
    EXPECT_EQ(grid.cellAt(2, 3)->rect(), IRectangle(68, 20, 101, 30));
    EXPECT_EQ(grid.minimumSize(), ISize(2 + 99 + 2, 41));
}

// The resize walk adds the spacing between explicit-width cells and keeps the minimum size.
TEST(CellGridModelLayout, ResizeAddsSpacing) {
    CellGridModel grid(2, 2, 5, 5, 3, 4);
    grid.setExplicitColumnWidths(1);
    grid.setCellSize(10, 20);
    grid.layout(ISize(100, 100));
    ISize minimum = grid.minimumSize();
    grid.layoutForResize(ISize(200, 100));
    EXPECT_EQ(grid.cellAt(1, 2)->rect(), IRectangle(28, 85, 48, 95));
    EXPECT_EQ(grid.cellAt(2, 1)->rect(), IRectangle(5, 71, 25, 81));
    EXPECT_EQ(grid.minimumSize(), minimum);
}

// A point hits the cell whose left and bottom edges it is on, not the right or top.
TEST_F(TrackGrid, HitTestEdges) {
    const IRectangle r = grid.cellAt(3, 4)->rect();
    const struct {
        IPoint at;
        IGridCell* expected;
    } cases[] = {
        {r.bottomLeft(), grid.cellAt(3, 4)},
        {IPoint(r.right() - 1, r.top() - 1), grid.cellAt(3, 4)},
        {IPoint(r.right(), r.bottom()), grid.cellAt(3, 5)},
        {IPoint(r.left(), r.top()), grid.cellAt(2, 4)},
        {IPoint(4, 10), nullptr},     // in the left margin
        {IPoint(693, 10), nullptr},   // past the last column
        {IPoint(100, 594), nullptr},  // above the first row
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.cellAtPoint(c.at), c.expected) << c.at.x() << "," << c.at.y();
}

// A click posts 0x1096 with the row in the high word of p1 and the column in the high
// word of p2; a double click 0x1097; both make the cell current.
TEST_F(TrackGrid, ClicksPostToOwner) {
    IPoint inside = grid.cellAt(5, 3)->rect().bottomLeft() + IPoint(2, 2);
    EXPECT_EQ(grid.click(inside, false), grid.cellAt(5, 3));
    EXPECT_EQ(grid.currentRow(), 5);
    EXPECT_EQ(grid.currentColumn(), 3);
    EXPECT_EQ(grid.click(grid.cellAt(33, 12)->rect().bottomLeft(), true), grid.cellAt(33, 12));
    grid.postEditEnded();
    ASSERT_EQ(owner.commands.size(), 3u);
    EXPECT_EQ(owner.commands[0].p1, (5ul << 16) | 0x1096);
    EXPECT_EQ(owner.commands[0].p2, 3ul << 16);
    EXPECT_EQ(owner.commands[1].p1, (33ul << 16) | 0x1097);
    EXPECT_EQ(owner.commands[1].p2, 12ul << 16);
    EXPECT_EQ(owner.commands[2].p1, 0x1098ul);
    EXPECT_EQ(owner.commands[2].p2, 0ul);
}

// A click outside every cell posts nothing and changes no current cell.
TEST_F(TrackGrid, ClickOutsidePostsNothing) {
    grid.click(grid.cellAt(2, 2)->rect().bottomLeft(), false);
    owner.commands.clear();
    EXPECT_EQ(grid.click(IPoint(1, 1), false), nullptr);
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(grid.currentCell(), grid.cellAt(2, 2));
}

// removeRow renumbers the later rows, lays them out again and forgets a current cell
// of the removed row.
TEST_F(TrackGrid, RemoveRowLaysOutAgain) {
    IGridCell* below = grid.cellAt(6, 1);
    grid.click(grid.cellAt(5, 1)->rect().bottomLeft(), false);
    IRectangle fifth = grid.cellAt(5, 1)->rect();
    grid.removeRow(5);
    grid.layout(ISize(695, 594 - 18));
    EXPECT_EQ(grid.rowCount(), 32);
    EXPECT_EQ(grid.numberOfCells(), 384);
    EXPECT_EQ(grid.cellAt(5, 1), below);
    EXPECT_EQ(below->row(), 5);
    EXPECT_EQ(below->rect().top(), fifth.top() - 18);
    EXPECT_EQ(grid.currentCell(), nullptr);
    EXPECT_EQ(grid.minimumSize(), ISize(695, 18 * 32));
    EXPECT_THROW(grid.removeRow(33), IPositionInvalid);
}

// A current cell below a removed row keeps being current with its new row number.
TEST_F(TrackGrid, RemoveRowAboveCurrentKeepsIt) {
    grid.click(grid.cellAt(10, 4)->rect().bottomLeft(), false);
    IGridCell* current = grid.currentCell();
    grid.removeRow(2);
    EXPECT_EQ(grid.currentCell(), current);
    EXPECT_EQ(grid.currentRow(), 9);
}

// addRow appends a row of cells and grows the minimum height by one row.
TEST_F(TrackGrid, AddRowGrowsByOneRow) {
    grid.addRow();
    EXPECT_EQ(grid.rowCount(), 34);
    EXPECT_EQ(grid.cellAt(34, 12)->column(), 12);
    EXPECT_EQ(grid.minimumSize().height(), 18 * 34);
}

// clear and setSize drop every cell and the current one with them.
TEST_F(TrackGrid, ClearForgetsCurrentCell) {
    grid.click(grid.cellAt(2, 2)->rect().bottomLeft(), false);
    grid.setSize(2, 12);
    EXPECT_EQ(grid.numberOfCells(), 24);
    EXPECT_EQ(grid.currentCell(), nullptr);
    grid.clear();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.cellAtIndex(1), nullptr);
}

// selectNextCell moves to the next cell in row-major order and stays on the last.
TEST_F(TrackGrid, SelectNextCellStopsAtLast) {
    grid.click(grid.cellAt(1, 12)->rect().bottomLeft(), false);
    grid.selectNextCell();
    EXPECT_EQ(grid.currentCell(), grid.cellAt(2, 1));
    grid.click(grid.cellAt(33, 12)->rect().bottomLeft(), false);
    grid.selectNextCell();
    EXPECT_EQ(grid.currentCell(), grid.cellAt(33, 12));
}

// Alignment 0 starts half a character in from the left; 2 ends two character widths
// before the right edge; both stand 0.85 of the character height below the top.
TEST(CellGridModelText, AlignmentPlacesText) {
    IGridCell cell(1, 1);
    cell.setRect(IRectangle(100, 0, 200, 18));
    const int w = 6, h = 14;
    IPoint left = CellGridModel::textPosition(cell, 3, w, h);
    EXPECT_EQ(left, IPoint(103, int(18 - 0.85 * 14)));
    cell.setAlignment(2);
    IPoint right = CellGridModel::textPosition(cell, 3, w, h);
    EXPECT_EQ(right.x() + 3 * w, 200 - 2 * w);
    EXPECT_EQ(right.y(), left.y());
    cell.setAlignment(99);  // unknown codes draw as top left
    EXPECT_EQ(CellGridModel::textPosition(cell, 3, w, h), left);
}
