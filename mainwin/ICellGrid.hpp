/*
 * Joins a cell model, which knows places, texts and the current cell, to a canvas window that
 * paints it and takes the mouse. One entry field serves all cells: setEditable(1) creates it, a
 * click or beginEdit lays it over a cell, and endEdit writes its text back. The model's current
 * cell ties these steps together, since endEdit stores into whichever cell is current at that
 * moment. Many setters return the grid, so calls can be chained.
 */
#pragma once
// The owner-drawn grid of text cells (the track list, the drum grid). It reports clicks
// (0x1096), double clicks (0x1097) and the end of an in-place edit (0x1098) to its owner
// as posted commands. The cell arithmetic lives in CellGridModel.
//
// Threads: the cell setters may be called from any thread (they are posted to the GUI
// thread); everything else belongs to the GUI thread.

#include <cstdint>
#include <memory>

#include "mainwin/CellGridModel.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IGraphicContext.hpp"
#include "sequence/TrackRowSink.hpp"

// Forward declarations are enough here, because the header only uses pointers and references to
// these types.
class ICellEntryField;
class IMouseClickEvent;
class IMouseEvent;
class IPaintEvent;
class IResizeEvent;

class ICellGrid : public ICanvas, public TrackRowSink {
  public:
    ICellGrid(unsigned long id, IWindow* parent, IWindow* owner, int rows, int columns, int marginX,
              int marginY, int spacingX, int spacingY,
              const ICanvas::Style& style = ICanvas::defaultStyle(),
              const IRectangle& rect = IRectangle());
    // Defined in the .cpp, because the unique_ptr members need the complete types of the field and
    // the handler parts to delete them.
    ~ICellGrid() override;

    // Structure.
    ICellGrid& clear();
    ICellGrid& setSize(int rows, int columns);
    ICellGrid& addRow();
    ICellGrid& removeRow(int row);
    ICellGrid& setCellSize(int rowHeight, int defaultWidth);
    // Must follow changes that move cells without placing them again, such as setColumnWidth.
    ICellGrid& layout();
    ICellGrid& setExplicitColumnWidths(int on);
    int hasExplicitColumnWidths() const { return m_model.hasExplicitColumnWidths(); }
    ICellGrid& setColumnWidth(int column, int width);
    int rowHeight() const { return m_model.rowHeight(); }
    int defaultColumnWidth() const { return m_model.defaultColumnWidth(); }
    int rowCount() const override { return m_model.rowCount(); }
    int columnCount() const override { return m_model.columnCount(); }
    ICellGrid& setGridFont(const IFont& font);
    ICellGrid& setLeftMargin(int margin);

    // Cells; a place outside the grid throws IPositionInvalid.
    IGridCell* cellAt(int row, int column) const { return m_model.cellAt(row, column); }
    IGridCell* cellAtIndex(int index) const { return m_model.cellAtIndex(index); }
    IGridCell* cellAtMouse() const { return m_model.cellAtMouse(); }
    // Throws for a bad place, as cellAt does; the text and colour getters read the cell directly,
    // without a thread hand-over.
    IString cellText(int row, int column) const { return cellAt(row, column)->text(); }
    ICellGrid& setCellText(int row, int column, const char* text) override;
    IString cellData(int row, int column) const { return cellAt(row, column)->dataText(); }
    ICellGrid& setCellData(int row, int column, const char* text);
    // The colour comes back through the first parameter, and out stays unchanged when the place is
    // bad and cellAt throws.
    void cellBackground(IColor& out, int row, int column) const {
        out = cellAt(row, column)->backgroundColor();
    }
    void cellForeground(IColor& out, int row, int column) const {
        out = cellAt(row, column)->foregroundColor();
    }
    ICellGrid& setCellBackground(int row, int column, const IColor& color);
    ICellGrid& setCellForeground(int row, int column, const IColor& color);
    // Leave the cells whose colour lock is 1 alone.
    ICellGrid& setColumnBackground(int column, const IColor& color);
    ICellGrid& setColumnForeground(int column, const IColor& color);
    ICellGrid& setCellAlignment(int row, int column, std::uint8_t code);
    ICellGrid& setColumnAlignment(int column, std::uint8_t code);

    // Look.
    std::uint8_t gridLineType() const { return m_lineType; }
    ICellGrid& setGridLineType(std::uint8_t type);
    int hasGridLines() const { return m_gridLines; }
    ICellGrid& setGridLines(int on);
    ICellGrid& setSpareValue(int value) {
        m_spareValue = value;
        return *this;
    }
    ICellGrid& clearSpareList() { return *this; }

    // Current cell and editing.
    int currentRow() const { return m_model.currentRow(); }
    int currentColumn() const { return m_model.currentColumn(); }
    IGridCell* currentCell() const { return m_model.currentCell(); }
    ICellGrid& selectNextCell() {
        m_model.selectNextCell();
        return *this;
    }
    // Only the value 1 turns editing on. Any other value destroys the entry field, along with text
    // typed in an open edit.
    ICellGrid& setEditable(int on, unsigned length = 0, int formatFlags = 0,
                           const char* text = nullptr);
    int isEditable() const { return m_editable; }
    // Keeps a click from opening an edit. An edit already open stays open, and beginEdit does not
    // look at this flag.
    ICellGrid& setReadOnly(int on) {
        m_readOnly = on;
        return *this;
    }
    int isReadOnly() const { return m_readOnly; }
    int isEditing() const;
    ICellGrid& beginEdit();
    ICellGrid& endEdit();
    // Null until setEditable(1); the pointer is dead once editing is turned off, so it should not
    // be kept.
    ICellEntryField* entryField() const { return m_field.get(); }

    // Read access only: changes go through the grid, which adds the layout and repaint they need.
    const CellGridModel& model() const { return m_model; }

    // Handler work, public for the handler parts.
    bool paintCells(IPaintEvent& event);
    bool handleResize(IResizeEvent& event);
    bool handleMouseClick(IMouseClickEvent& event);
    bool handleMouseMove(IMouseEvent& event);

  private:
    class PaintPart;
    class ResizePart;
    class MousePart;
    class OwnerPoster;

    void refreshCell(const IGridCell& cell);
    // Needs an existing m_field; both callers test for it.
    void startEditAt(IGridCell& cell);
    // Here w is the average character width and h the greatest character height of the paint
    // context.
    void paintCell(IGraphicContext& gc, const IGridCell& cell, int w, int h);

    // Declared before the poster and the handler parts, so it is destroyed after them and they
    // never refer to a dead model.
    CellGridModel m_model;
    // Turned into an IGraphicContext::LineType when a cell's outline is painted.
    std::uint8_t m_lineType = 0;
    IFont m_font;
    int m_gridLines = 1;
    int m_spareValue = 0;
    // Holds the value given to setEditable; a click opens an edit only when it is exactly 1.
    int m_editable = 0;
    int m_buttonDown = 0;
    int m_readOnly = 0;
    // Exists only while editing is turned on. Hidden means that no edit is open.
    std::unique_ptr<ICellEntryField> m_field;
    // The model's command sink; the model has only a bare pointer to it, so it must not be
    // replaced alone.
    std::unique_ptr<OwnerPoster> m_poster;
    std::unique_ptr<PaintPart> m_paint;
    std::unique_ptr<ResizePart> m_resize;
    std::unique_ptr<MousePart> m_mouse;
};
