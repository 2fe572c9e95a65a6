/*
 * Sets up the grid window and passes changes on to the cell model, followed by whatever layout or
 * repaint they need. Handler parts carry paint, resize and mouse events into the grid, and a
 * poster carries the model's commands out to the owner window. Structural changes deal with an
 * open entry field before they touch the model. Setters for a single cell's text, data or colours
 * move themselves to the GUI thread when called from another one.
 */
#include "mainwin/ICellGrid.hpp"

#include "mainwin/ICellEntryField.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IResizeHandler.hpp"

class ICellGrid::PaintPart : public IPaintHandler {
  public:
    explicit PaintPart(ICellGrid& grid) : m_grid(grid) {}

  protected:
    bool paintWindow(IPaintEvent& e) override { return m_grid.paintCells(e); }

  private:
    ICellGrid& m_grid;
};

class ICellGrid::ResizePart : public IResizeHandler {
  public:
    explicit ResizePart(ICellGrid& grid) : m_grid(grid) {}

  protected:
    bool windowResize(IResizeEvent& e) override { return m_grid.handleResize(e); }

  private:
    ICellGrid& m_grid;
};

class ICellGrid::MousePart : public IMouseHandler {
  public:
    explicit MousePart(ICellGrid& grid) : m_grid(grid) {}

  protected:
    bool mouseClicked(IMouseClickEvent& e) override { return m_grid.handleMouseClick(e); }
    bool mouseMoved(IMouseEvent& e) override { return m_grid.handleMouseMove(e); }

  private:
    ICellGrid& m_grid;
};

// The model's way out: it knows only the sink interface, not the window. The owner is looked up at
// each command, and without one the command is dropped.
class ICellGrid::OwnerPoster : public CellGridCommandSink {
  public:
    explicit OwnerPoster(ICellGrid& grid) : m_grid(grid) {}
    void postGridCommand(unsigned long p1, unsigned long p2) override {
        if (IWindow* owner = m_grid.owner()) owner->postEvent(IWindow::command, p1, p2);
    }

  private:
    ICellGrid& m_grid;
};

// The default canvas style is always added to the given one. The model keeps a bare pointer to the
// poster, which the grid owns.
ICellGrid::ICellGrid(unsigned long id, IWindow* parent, IWindow* owner, int rows, int columns,
                     int marginX, int marginY, int spacingX, int spacingY,
                     const ICanvas::Style& style, const IRectangle& rect)
    : ICanvas(id, parent, owner, rect, style | ICanvas::defaultStyle()),
      m_model(rows, columns, marginX, marginY, spacingX, spacingY),
      m_font(this),
      m_poster(std::make_unique<OwnerPoster>(*this)),
      m_paint(std::make_unique<PaintPart>(*this)),
      m_resize(std::make_unique<ResizePart>(*this)),
      m_mouse(std::make_unique<MousePart>(*this)) {
    m_model.setCommandSink(m_poster.get());
    m_paint->handleEventsFor(this);
    m_resize->handleEventsFor(this);
    m_mouse->handleEventsFor(this);
    setBackgroundColor(IColor::white);
    setForegroundColor(IColor::black);
}

// The entry field goes first, while the grid that is its parent and owner is still whole.
ICellGrid::~ICellGrid() {
    m_field.reset();
    m_paint->stopHandlingEventsFor(this);
    m_resize->stopHandlingEventsFor(this);
    m_mouse->stopHandlingEventsFor(this);
}

// Hiding the field gives up an open edit: its text is not written to a cell, and a later endEdit
// does nothing.
ICellGrid& ICellGrid::clear() {
    if (m_field) m_field->hide();
    m_model.clear();
    refresh();
    return *this;
}

ICellGrid& ICellGrid::setSize(int rows, int columns) {
    if (m_field) m_field->hide();
    m_model.setSize(rows, columns);
    return layout();
}

// Rows already there keep their places, so only the minimum size is renewed; this asks for no
// layout or repaint.
ICellGrid& ICellGrid::addRow() {
    m_model.addRow();
    setMinimumSize(m_model.minimumSize());
    return *this;
}

// An edit in the row to be removed is thrown away with it. The test must come before the model
// drops the row, as it needs the current cell.
ICellGrid& ICellGrid::removeRow(int row) {
    IGridCell* current = m_model.currentCell();
    if (isEditing() && current && current->row() == row) {
        m_field->setText("");
        m_field->hide();
    }
    m_model.removeRow(row);
    // The rows below move up, so their rectangles must be placed again.
    return layout();
}

ICellGrid& ICellGrid::setCellSize(int rowHeight, int defaultWidth) {
    m_model.setCellSize(rowHeight, defaultWidth);
    return layout();
}

// The model places the cells for the present window size first, because the minimum size is read
// from it afterwards. The repaint comes last, so it shows the new places.
ICellGrid& ICellGrid::layout() {
    m_model.layout(size());
    setMinimumSize(m_model.minimumSize());
    refresh();
    return *this;
}

ICellGrid& ICellGrid::setExplicitColumnWidths(int on) {
    m_model.setExplicitColumnWidths(on);
    return *this;
}

// Asks for no layout or repaint, so several widths can be set before one call of layout().
ICellGrid& ICellGrid::setColumnWidth(int column, int width) {
    m_model.setColumnWidth(column, width);
    return *this;
}

// The entry field gets the same font, so a cell's text looks alike while it is edited.
ICellGrid& ICellGrid::setGridFont(const IFont& font) {
    setFont(font);
    if (m_field) m_field->setFont(font);
    refresh();
    return *this;
}

ICellGrid& ICellGrid::setLeftMargin(int margin) {
    m_model.setLeftMargin(margin);
    return *this;
}

void ICellGrid::refreshCell(const IGridCell& cell) {
    refresh(cell.rect());
}

// The caller's buffer may be gone when the posted call runs, so the text is copied first. The
// posted call enters this method again and then takes the direct path. For a call from another
// thread, a bad row or column therefore throws on the GUI thread and not at the caller, and the
// grid must still exist by then.
ICellGrid& ICellGrid::setCellText(int row, int column, const char* text) {
    if (!isGuiThread()) {
        IString copy(text);
        postToGui([this, row, column, copy] { setCellText(row, column, copy); });
        return *this;
    }
    IGridCell* cell = cellAt(row, column);
    cell->setText(text);
    refreshCell(*cell);
    return *this;
}

ICellGrid& ICellGrid::setCellData(int row, int column, const char* text) {
    if (!isGuiThread()) {
        IString copy(text);
        postToGui([this, row, column, copy] { setCellData(row, column, copy); });
        return *this;
    }
    IGridCell* cell = cellAt(row, column);
    cell->setDataText(text);
    refreshCell(*cell);
    return *this;
}

// The capture copies the colour, so the caller's object need not outlive this call.
ICellGrid& ICellGrid::setCellBackground(int row, int column, const IColor& color) {
    if (!isGuiThread()) {
        postToGui([=, this] { setCellBackground(row, column, color); });
        return *this;
    }
    IGridCell* cell = cellAt(row, column);
    cell->setBackgroundColor(color);
    refreshCell(*cell);
    return *this;
}

ICellGrid& ICellGrid::setCellForeground(int row, int column, const IColor& color) {
    if (!isGuiThread()) {
        postToGui([=, this] { setCellForeground(row, column, color); });
        return *this;
    }
    IGridCell* cell = cellAt(row, column);
    cell->setForegroundColor(color);
    refreshCell(*cell);
    return *this;
}

// Has no hand-over to the GUI thread, unlike the setters for a single cell. Each changed cell is
// repainted by itself.
ICellGrid& ICellGrid::setColumnBackground(int column, const IColor& color) {
    m_model.forEachCellOfColumn(column, [&](IGridCell& cell) {
        if (cell.isColorLocked()) return;
        cell.setBackgroundColor(color);
        refreshCell(cell);
    });
    return *this;
}

ICellGrid& ICellGrid::setColumnForeground(int column, const IColor& color) {
    m_model.forEachCellOfColumn(column, [&](IGridCell& cell) {
        if (cell.isColorLocked()) return;
        cell.setForegroundColor(color);
        refreshCell(cell);
    });
    return *this;
}

// The new alignment shows at the next repaint; none is asked for here.
ICellGrid& ICellGrid::setCellAlignment(int row, int column, std::uint8_t code) {
    cellAt(row, column)->setAlignment(code);
    return *this;
}

ICellGrid& ICellGrid::setColumnAlignment(int column, std::uint8_t code) {
    m_model.forEachCellOfColumn(column, [code](IGridCell& cell) { cell.setAlignment(code); });
    return *this;
}

ICellGrid& ICellGrid::setGridLineType(std::uint8_t type) {
    m_lineType = type;
    refresh();
    return *this;
}

ICellGrid& ICellGrid::setGridLines(int on) {
    m_gridLines = on;
    refresh();
    return *this;
}
