// The cell grid's in-place editing, mouse and painting.
#include "mainwin/ICellEntryField.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IResizeHandler.hpp"

// While a field exists, a second call with 1 keeps it and ignores the new length, flags and text.
// To change them, turn editing off first.
ICellGrid& ICellGrid::setEditable(int on, unsigned length, int formatFlags, const char* text) {
    if (on == 1 && !m_field) {
        m_field = std::make_unique<ICellEntryField>(1, this, this, length, formatFlags, text,
                                                    IRectangle(), IEntryField::defaultStyle());
        // The field starts with its keys off and would refuse all typing without this.
        m_field->setKeysEnabled(1);
        m_field->setFont(font());
        m_field->hide();
    } else if (on != 1) {
        m_field.reset();
    }
    m_editable = on;
    return *this;
}

// There is no separate flag: an edit is open exactly while the field is visible, so hiding the
// field ends it.
int ICellGrid::isEditing() const {
    return m_field && m_field->isVisible();
}

void ICellGrid::startEditAt(IGridCell& cell) {
    m_field->moveSizeTo(cell.rect());
    m_field->setText(cell.text());
    m_field->show();
    m_field->setFocus();
}

// An edit already open is left alone, since starting again would replace the typed text with the
// cell's old one.
ICellGrid& ICellGrid::beginEdit() {
    if (m_field && currentCell() && !m_field->isVisible()) startEditAt(*currentCell());
    return *this;
}

ICellGrid& ICellGrid::endEdit() {
    // Without an open edit the field's text is stale: it must not overwrite the cell.
    if (!isEditing()) return *this;
    IGridCell* cell = currentCell();
    // Read before the field is cleared. Hiding it then makes isEditing() false, so a nested
    // endEdit does nothing.
    IString typed = m_field->text();
    m_field->setText("");
    m_field->hide();
    // Without a current cell the typed text is dropped and no command is posted.
    if (!cell) return *this;
    cell->setText(typed);
    refreshCell(*cell);
    // Comes after the text is stored, so the owner finds the new text when it handles the command.
    m_model.postEditEnded();
    return *this;
}

// Button down and up are only noted. The other actions go to the cell under the mouse, and the
// false result leaves the event to further handling.
bool ICellGrid::handleMouseClick(IMouseClickEvent& event) {
    switch (event.mouseAction()) {
        case IMouseClickEvent::down:
            m_buttonDown = 1;
            return false;
        case IMouseClickEvent::up:
            m_buttonDown = 0;
            return false;
        default:
            break;
    }
    const bool isDouble = event.mouseAction() == IMouseClickEvent::doubleClick;
    IGridCell* hit = m_model.cellAtPoint(event.mousePosition());
    // A click beside the cells leaves an open edit and the current cell as they are.
    if (!hit) return false;
    // The edit of another cell ends first, keeping what was typed there.
    if (isEditing() && hit != currentCell()) endEdit();
    // Must follow endEdit, which writes to the current cell: if the click made the new cell
    // current first, the typed text would land there.
    m_model.click(event.mousePosition(), isDouble);
    if (!isDouble && m_editable == 1 && !m_readOnly && m_field) startEditAt(*hit);
    return false;
}

bool ICellGrid::handleMouseMove(IMouseEvent& event) {
    // Keeps the last mouse place in the model, where cellAtMouse can use it.
    m_model.setPointer(event.mousePosition());
    return false;
}

bool ICellGrid::handleResize(IResizeEvent& event) {
    m_model.layoutForResize(event.newSize());
    return false;
}

// A selectable cell with grid lines on is filled and outlined in pale gray. Any other cell is
// drawn one pixel smaller, with an outline in its own background colour.
void ICellGrid::paintCell(IGraphicContext& gc, const IGridCell& cell, int w, int h) {
    const IRectangle& r = cell.rect();
    if (cell.isSelectable() && m_gridLines) {
        gc.fillRectangle(r, cell.backgroundColor());
        gc.setPenColor(IColor::paleGray).setPenType(IGraphicContext::LineType(m_lineType));
        gc.outlineRectangle(r);
    } else {
        // A one-pixel border of the grid's background stays around the cell.
        IRectangle inner = r.shrunkBy(1);
        gc.fillRectangle(inner, cell.backgroundColor());
        gc.setPenColor(cell.backgroundColor()).setPenType(IGraphicContext::solid);
        gc.outlineRectangle(inner);
    }
    // An empty cell still gets its background, so old text disappears.
    if (cell.text().isEmpty()) return;
    gc.setPenColor(cell.foregroundColor());
    gc.drawText(cell.text(), CellGridModel::textPosition(cell, int(cell.text().length()), w, h));
}

bool ICellGrid::paintCells(IPaintEvent& event) {
    IGraphicContext& gc = event.graphicContext();
    const IRectangle& area = event.rect();
    // Clears the gaps between the cells too; the cells are painted over this.
    gc.fillRectangle(area, backgroundColor());
    const int h = gc.maxCharHeight(), w = gc.avgCharWidth();
    const int columns = m_model.columnCount();
    bool metOne = false;
    for (int row = 1; row <= m_model.rowCount(); ++row) {
        // Rows and columns count from 1. The first and last cell span the row, so a row outside
        // the area costs two lookups instead of one for each column.
        const IRectangle& first = m_model.cellAt(row, 1)->rect();
        const IRectangle& last = m_model.cellAt(row, columns)->rect();
        IRectangle rowRect(first.left(), last.bottom(), last.right(), first.top());
        if (!rowRect.intersects(area)) {
            // The rows lie in order, so the first miss after a hit ends the work: if rows 4 to 6
            // meet the area, 1 to 3 are skipped and 7 breaks the loop.
            if (metOne) break;
            continue;
        }
        metOne = true;
        for (int column = 1; column <= columns; ++column) {
            const IGridCell& cell = *m_model.cellAt(row, column);
            if (cell.rect().intersects(area)) paintCell(gc, cell, w, h);
        }
    }
    // True reports the painting as done, unlike the mouse and resize handlers, which return false.
    return true;
}
