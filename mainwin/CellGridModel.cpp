/*
 * Keeps the grid's cells in one row-major vector and derives everything from that order:
 * positions, column walks, row removal and layout. A layout walk gives the cells their rectangles,
 * and hit tests and clicks then search those rectangles, so a layout has to come before a click
 * can find its cell. A hit becomes the current cell and is reported to the owner through the
 * command sink. Coordinates have their origin at the bottom left, so rows run from high y to low
 * y.
 */
#include "mainwin/CellGridModel.hpp"

#include <string>

#include "platform/base/IException.hpp"
#include "platform/ui/IEvent.hpp"

CellGridModel::CellGridModel(int rows, int columns, int marginX, int marginY, int spacingX,
                             int spacingY)
    : m_marginX(marginX), m_marginY(marginY), m_spacingX(spacingX), m_spacingY(spacingY) {
    setSize(rows, columns);
}

void CellGridModel::clear() {
    m_cells.clear();
    m_rows = m_columns = 0;
    m_current = nullptr;
    m_currentRow = m_currentColumn = 0;
}

// If either size is zero or negative the grid ends up empty with both counts 0, so the layout
// never divides by one zero count while cells exist.
void CellGridModel::setSize(int rows, int columns) {
    // The cells of an earlier size would no longer match their places: start afresh.
    clear();
    if (rows <= 0 || columns <= 0) return;
    m_rows = rows;
    m_columns = columns;
    makeCells(1, rows);
}

void CellGridModel::makeCells(int fromRow, int toRow) {
    for (int r = fromRow; r <= toRow; ++r)
        for (int c = 1; c <= m_columns; ++c) m_cells.push_back(std::make_unique<IGridCell>(r, c));
}

// The cells are held by pointer, so growing the vector doesn't move them and the current cell
// stays valid.
void CellGridModel::addRow() {
    if (m_columns == 0) return;
    ++m_rows;
    makeCells(m_rows, m_rows);
    m_minimumSize.setHeight(m_minimumSize.height() + m_rowHeight);
}

void CellGridModel::removeRow(int row) {
    // A bad row throws here, before anything has changed. The height has to be read now, because
    // the erase below destroys the cell.
    IGridCell* first = cellAt(row, 1);
    int removedHeight = first->rect().height();
    // The current pointer must be dropped before its cell is destroyed.
    if (m_current && m_current->row() == row) {
        m_current = nullptr;
        m_currentRow = m_currentColumn = 0;
    }
    auto begin = m_cells.begin() + (row - 1) * m_columns;
    m_cells.erase(begin, begin + m_columns);
    --m_rows;
    // After the erase, the cells from this index on are those that were below the removed row;
    // each moves up by one so that its row number matches its place again.
    for (int i = (row - 1) * m_columns; i < numberOfCells(); ++i)
        m_cells[i]->setRow(m_cells[i]->row() - 1);
    if (m_current) m_currentRow = m_current->row();
    m_minimumSize.setHeight(m_minimumSize.height() - removedHeight);
}

int CellGridModel::positionOf(int row, int column) const {
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        throw IPositionInvalid("Cell (" + std::to_string(row) + ", " + std::to_string(column) +
                               ") is outside a grid of " + std::to_string(m_rows) + " x " +
                               std::to_string(m_columns) + " cells.");
    // Counts from 1: in a grid of 4 columns, cell (2, 3) is position 7. Vector access subtracts 1.
    return (row - 1) * m_columns + column;
}

IGridCell* CellGridModel::cellAt(int row, int column) const {
    return m_cells[positionOf(row, column) - 1].get();
}

IGridCell* CellGridModel::cellAtIndex(int index) const {
    if (index < 1 || index > numberOfCells()) return nullptr;
    return m_cells[index - 1].get();
}

IGridCell* CellGridModel::cellAtPoint(const IPoint& point) const {
    for (auto& cell : m_cells)
        if (cell->rect().contains(point)) return cell.get();
    return nullptr;
}

// Needed besides the check in positionOf, because in a grid without rows a column walk would reach
// no cell and a bad column would pass unnoticed.
void CellGridModel::checkColumn(int column) const {
    if (column < 1 || column > m_columns)
        throw IPositionInvalid("Column " + std::to_string(column) + " is outside a grid of " +
                               std::to_string(m_columns) + " columns.");
}

void CellGridModel::setCellSize(int rowHeight, int defaultWidth) {
    m_rowHeight = rowHeight;
    m_defaultWidth = defaultWidth;
    for (auto& cell : m_cells) cell->setWidth(defaultWidth);
}

void CellGridModel::setColumnWidth(int column, int width) {
    forEachCellOfColumn(column, [width](IGridCell& cell) { cell.setWidth(width); });
}

// Lays out the cells from the top left, row by row. Without explicit widths the window is split
// evenly, and the remainder of the division stays unused: 100 pixels over 3 columns gives 33 each.
void CellGridModel::walk(const ISize& size, bool withSpacing) {
    const int w = size.width(), h = size.height();
    const bool spaced = withSpacing && m_explicitWidths;
    int x = m_marginX, y = h - m_marginY, rowEnd = m_marginX;
    for (int i = 0; i < numberOfCells(); ++i) {
        IGridCell& cell = *m_cells[i];
        int cw = m_explicitWidths ? cell.width() : w / m_columns;
        int ch = m_explicitWidths ? m_rowHeight : h / m_rows;
        cell.setRect(IRectangle(x, y - ch, x + cw, y));
        x += cw + (spaced ? m_spacingX : 0);
        if ((i + 1) % m_columns == 0) {
            rowEnd = x;
            x = m_marginX;
            y -= ch + (spaced ? m_spacingY : 0);
        }
    }
    // The height is the top margin plus all rows: margin 5 and three explicit rows of 20 give 65.
    // The resize walk must not store its result, as its spacing would enter the minimum.
    if (!withSpacing) m_minimumSize = ISize(rowEnd + 2, h - y);
}

void CellGridModel::layout(const ISize& windowSize) {
    walk(windowSize, false);
}
void CellGridModel::layoutForResize(const ISize& windowSize) {
    walk(windowSize, true);
}

void CellGridModel::selectNextCell() {
    if (!m_current) return;
    int position = positionOf(m_current->row(), m_current->column());
    // The position counts from 1, so used as an index it names the following cell. With 3 columns,
    // (1, 3) is position 3 and m_cells[3] is (2, 1). On the last cell nothing changes.
    if (position < numberOfCells()) m_current = m_cells[position].get();
}

IGridCell* CellGridModel::click(const IPoint& point, bool doubleClick) {
    IGridCell* hit = cellAtPoint(point);
    if (!hit) return nullptr;
    m_current = hit;
    m_currentRow = hit->row();
    m_currentColumn = hit->column();
    auto row = static_cast<unsigned short>(hit->row());
    auto column = static_cast<unsigned short>(hit->column());
    unsigned short command = doubleClick ? CellGridCommand::doubleClick : CellGridCommand::click;
    // Without a sink the cell still becomes current; there is just nobody to tell.
    if (m_sink)
        m_sink->postGridCommand(IEventData(command, row).asUnsignedLong(),
                                IEventData(0, column).asUnsignedLong());
    return hit;
}

void CellGridModel::postEditEnded() {
    if (m_sink) m_sink->postGridCommand(CellGridCommand::editEnded, 0);
}

IPoint CellGridModel::textPosition(const IGridCell& cell, int characters, int w, int h) {
    const IRectangle& r = cell.rect();
    // The code is read as a 3 by 3 table: the remainder picks left, centre or right, the quotient
    // top, middle or bottom. Values above 8 fall back to top left.
    int code = cell.alignment() <= 8 ? cell.alignment() : 0;
    int x = 0, y = 0;
    switch (code % 3) {
        case 0:
            x = r.left() + w / 2;
            break;
        case 1:
            // For a cell from 0 to 100, w = 8 and 5 characters, the centred text starts at 50 - 20
            // = 30, and the right-aligned one at 100 - 40 - 16 = 44.
            x = (r.left() + r.right()) / 2 - (w * characters) / 2;
            break;
        default:
            x = r.right() - w * characters - 2 * w;
            break;
    }
    switch (code / 3) {
        case 0:
            // The baseline lies below the top edge by most of the font height: top 100 and h = 20
            // give 83.
            y = static_cast<int>(r.top() - 0.85 * h);
            break;
        case 1:
            y = static_cast<int>((r.top() + r.bottom()) / 2.0 - 0.3 * h);
            break;
        default:
            y = static_cast<int>(r.bottom() + 0.2 * h);
            break;
    }
    return IPoint(x, y);
}
