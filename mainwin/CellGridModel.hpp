#pragma once
// The cells of the cell grid and their arithmetic, without a window: positions, layout,
// minimum size, hit tests, the current cell and the commands for the owner.

#include <memory>
#include <vector>

#include "mainwin/CellGridCommands.hpp"
#include "mainwin/IGridCell.hpp"

class CellGridModel {
  public:
    CellGridModel(int rows, int columns, int marginX, int marginY, int spacingX, int spacingY);
    CellGridModel(const CellGridModel&) = delete;
    CellGridModel& operator=(const CellGridModel&) = delete;

    // Structure.
    void clear();
    void setSize(int rows, int columns);
    void addRow();
    void removeRow(int row);
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    int numberOfCells() const { return int(m_cells.size()); }

    // Cells; row and column count from 1. A place outside the grid throws IPositionInvalid.
    int positionOf(int row, int column) const;
    IGridCell* cellAt(int row, int column) const;
    // Null below 1 or past the last cell.
    IGridCell* cellAtIndex(int index) const;
    // The cell whose rectangle holds the point, or null.
    IGridCell* cellAtPoint(const IPoint& point) const;
    template <class F>
    void forEachCell(F f) const {
        for (auto& c : m_cells) f(*c);
    }
    template <class F>
    void forEachCellOfColumn(int column, F f) const {
        checkColumn(column);
        for (int r = 1; r <= m_rows; ++r) f(*cellAt(r, column));
    }

    // Sizes and layout.
    void setCellSize(int rowHeight, int defaultWidth);
    void setColumnWidth(int column, int width);
    void setExplicitColumnWidths(int on) { m_explicitWidths = on; }
    int hasExplicitColumnWidths() const { return m_explicitWidths; }
    int rowHeight() const { return m_rowHeight; }
    int defaultColumnWidth() const { return m_defaultWidth; }
    void setLeftMargin(int margin) { m_marginX = margin; }
    int leftMargin() const { return m_marginX; }
    int topMargin() const { return m_marginY; }
    // Places every cell for a window of that size and sets the minimum size. The resize
    // walk adds the spacing between explicit-width cells and leaves the minimum size alone.
    void layout(const ISize& windowSize);
    void layoutForResize(const ISize& windowSize);
    const ISize& minimumSize() const { return m_minimumSize; }

    // The cell last hit by a click; none before the first hit.
    IGridCell* currentCell() const { return m_current; }
    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    void selectNextCell();
    // A click or double click at the point: makes the cell hit current and posts its
    // command; answers the cell, or null when the point is in no cell.
    IGridCell* click(const IPoint& point, bool doubleClick);
    void postEditEnded();
    void setCommandSink(CellGridCommandSink* sink) { m_sink = sink; }

    // Last pointer position of a move.
    void setPointer(const IPoint& point) { m_pointer = point; }
    IGridCell* cellAtMouse() const { return cellAtPoint(m_pointer); }

    // The baseline start of a text of `characters` characters by the cell's alignment,
    // for a font of average width w and maximum height h.
    static IPoint textPosition(const IGridCell& cell, int characters, int w, int h);

  private:
    void makeCells(int fromRow, int toRow);
    void walk(const ISize& windowSize, bool withSpacing);
    void checkColumn(int column) const;

    std::vector<std::unique_ptr<IGridCell>> m_cells;  // row-major
    int m_rows = 0;
    int m_columns = 0;
    int m_marginX, m_marginY, m_spacingX, m_spacingY;
    int m_rowHeight = 0;
    int m_defaultWidth = 0;
    int m_explicitWidths = 0;
    ISize m_minimumSize;
    IGridCell* m_current = nullptr;
    int m_currentRow = 0;
    int m_currentColumn = 0;
    IPoint m_pointer;
    CellGridCommandSink* m_sink = nullptr;
};
