#pragma once
// One cell of the cell grid: its texts, colours, alignment and place, owned by its grid.

#include <cstdint>

#include "platform/base/IString.hpp"
#include "platform/ui/IColor.hpp"
#include "platform/ui/IRectangle.hpp"

class IGridCell {
  public:
    // Where the text stands: 0 top left, 1 top centre, 2 top right, 3 middle left,
    // 4 centre, 5 middle right, 6 bottom left, 7 bottom centre, 8 bottom right.
    enum Alignment : std::uint8_t {
        topLeft,
        topCenter,
        topRight,
        middleLeft,
        center,
        middleRight,
        bottomLeft,
        bottomCenter,
        bottomRight
    };

    IGridCell() = default;
    IGridCell(int row, int column) : m_row(row), m_column(column) {}

    // Place in grid coordinates (origin bottom left, right and top exclusive).
    const IRectangle& rect() const { return m_rect; }
    IGridCell& setRect(const IRectangle& rect) {
        m_rect = rect;
        return *this;
    }

    const IString& text() const { return m_text; }
    IGridCell& setText(const IString& text) {
        m_text = text;
        return *this;
    }
    // Kept beside the text and never drawn.
    const IString& dataText() const { return m_data; }
    IGridCell& setDataText(const IString& text) {
        m_data = text;
        return *this;
    }

    IColor foregroundColor() const { return m_foreground; }
    IColor backgroundColor() const { return m_background; }
    IGridCell& setForegroundColor(const IColor& c) {
        m_foreground = IColor(c.redMix(), c.greenMix(), c.blueMix());
        return *this;
    }
    IGridCell& setBackgroundColor(const IColor& c) {
        m_background = IColor(c.redMix(), c.greenMix(), c.blueMix());
        return *this;
    }

    std::uint8_t alignment() const { return m_alignment; }
    IGridCell& setAlignment(std::uint8_t code) {
        m_alignment = code;
        return *this;
    }

    int spareFlag() const { return m_spare; }
    IGridCell& setSpareFlag(int flag) {
        m_spare = flag;
        return *this;
    }
    // 0 draws the cell without its grid line.
    int isSelectable() const { return m_framed; }
    IGridCell& setSelectable(int framed) {
        m_framed = framed;
        return *this;
    }
    int isMarked() const { return m_marked; }
    IGridCell& mark() {
        m_marked = 1;
        return *this;
    }

    int row() const { return m_row; }
    int column() const { return m_column; }
    IGridCell& setRow(int row) {
        m_row = row;
        return *this;
    }
    int width() const { return m_width; }
    IGridCell& setWidth(int width) {
        m_width = width;
        return *this;
    }
    // 1 keeps the whole-column colour setters off this cell.
    int isColorLocked() const { return m_colorLock; }
    IGridCell& setColorLocked(int lock) {
        m_colorLock = lock;
        return *this;
    }

  private:
    IRectangle m_rect;
    IString m_text;
    IString m_data;
    IColor m_background = IColor::white;
    IColor m_foreground = IColor::black;
    std::uint8_t m_alignment = 0;
    int m_spare = 1;
    int m_framed = 1;
    int m_marked = 0;
    int m_row = 0;
    int m_column = 0;
    int m_width = 10;
    int m_colorLock = 0;
};
