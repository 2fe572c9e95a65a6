/*
 * Lays out child windows in a QGridLayout, translating cells counted from 1 into Qt's indexes
 * counted from 0. The sizes set for columns and rows are kept in two maps, and m_lastColumn and
 * m_lastRow remember how far the grid reaches. Changes that can extend or resize the grid end in
 * updateGrid, which writes the sizes and stretch factors to the layout again.
 */
#include "platform/ui/IMultiCellCanvas.hpp"

#include <QGridLayout>
#include <QWidget>

#include "platform/ui/qt/WindowCore.hpp"

IMultiCellCanvas::IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                                   const IRectangle& rect, const Style& style)
    : ICanvas(id, parent, owner, rect, style) {
    auto* layout = new QGridLayout(core().widget());
    // With no margins or spacing, the track sizes alone decide where the cells begin.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

IMultiCellCanvas::~IMultiCellCanvas() = default;

IMultiCellCanvas& IMultiCellCanvas::addToCell(IWindow* child, unsigned long column,
                                              unsigned long row, unsigned long columnSpan,
                                              unsigned long rowSpan) {
    QWidget* canvas = core().widget();
    QWidget* w = child ? child->core().widget() : nullptr;
    if (!canvas || !w || column == 0 || row == 0) return *this;
    if (columnSpan == 0) columnSpan = 1;
    if (rowSpan == 0) rowSpan = 1;
    // Reparenting hides a Qt widget, so it is done only when needed; the show call at the end
    // brings the child back.
    if (w->parentWidget() != canvas) w->setParent(canvas);
    auto* layout = static_cast<QGridLayout*>(canvas->layout());
    // The alignment keeps the child at its own preferred size in the cell's top left corner
    // instead of stretching it over the cell.
    layout->addWidget(w, int(row - 1), int(column - 1), int(rowSpan), int(columnSpan),
                      Qt::AlignLeft | Qt::AlignTop);
    // The last column the child covers: column 2 with a span of 3 reaches column 4. The extent
    // only grows.
    m_lastColumn = std::max(m_lastColumn, column + columnSpan - 1);
    m_lastRow = std::max(m_lastRow, row + rowSpan - 1);
    updateGrid();
    if (!w->isHidden() || child->isVisible()) w->show();
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::removeFromCell(IWindow* child) {
    QWidget* canvas = core().widget();
    // This only takes the child out of the layout. It remains a child widget of the canvas, and
    // the grid keeps its extent and sizes.
    if (canvas && child && child->core().widget())
        canvas->layout()->removeWidget(child->core().widget());
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setColumnWidth(unsigned long column, int width,
                                                   bool expandable) {
    if (column == 0) return *this;
    // Replaces the whole track, so a later call that leaves out expandable also ends the column's
    // growing.
    m_columns[column] = Track{width, expandable};
    m_lastColumn = std::max(m_lastColumn, column);
    updateGrid();
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setRowHeight(unsigned long row, int height, bool expandable) {
    if (row == 0) return *this;
    m_rows[row] = Track{height, expandable};
    m_lastRow = std::max(m_lastRow, row);
    updateGrid();
    return *this;
}

// Gives the size that was set, or the default, not the laid-out width: that can be larger, as the
// size is only a minimum in the layout.
int IMultiCellCanvas::columnWidth(unsigned long column) const {
    auto it = m_columns.find(column);
    return it == m_columns.end() ? defaultCellSize : it->second.size;
}

int IMultiCellCanvas::rowHeight(unsigned long row) const {
    auto it = m_rows.find(row);
    return it == m_rows.end() ? defaultCellSize : it->second.size;
}

// The stretch index after the last track acts as a filler. With two columns that is index 2; once
// column 3 is used, the loop overwrites index 2 with that column's own stretch and the filler
// moves to index 3. If a real track can grow, the filler gets 0 so that it takes no share.
void IMultiCellCanvas::updateGrid() {
    QWidget* canvas = core().widget();
    if (!canvas) return;
    auto* layout = static_cast<QGridLayout*>(canvas->layout());
    bool anyColumnGrows = false, anyRowGrows = false;
    for (unsigned long c = 1; c <= m_lastColumn; ++c) {
        auto it = m_columns.find(c);
        Track t = it == m_columns.end() ? Track{} : it->second;
        layout->setColumnMinimumWidth(int(c - 1), t.size);
        layout->setColumnStretch(int(c - 1), t.expandable ? 1 : 0);
        anyColumnGrows |= t.expandable;
    }
    for (unsigned long r = 1; r <= m_lastRow; ++r) {
        auto it = m_rows.find(r);
        Track t = it == m_rows.end() ? Track{} : it->second;
        layout->setRowMinimumHeight(int(r - 1), t.size);
        layout->setRowStretch(int(r - 1), t.expandable ? 1 : 0);
        anyRowGrows |= t.expandable;
    }
    // Spare room goes past the last cell, so the cells stay at the top left.
    layout->setColumnStretch(int(m_lastColumn), anyColumnGrows ? 0 : 1);
    layout->setRowStretch(int(m_lastRow), anyRowGrows ? 0 : 1);
}
