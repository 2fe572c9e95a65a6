#pragma once
// The columns of a column list box and the split of a row's text into their fields. Plain
// data; the box (IColumnListBox) draws with it.

#include <cstdint>
#include <vector>

#include "platform/base/IString.hpp"

struct ListBoxColumn {
    std::uint16_t x;      // left edge, pixels from the row's left edge
    std::uint16_t width;  // pixels
    unsigned long textFlags;
    std::uint16_t rightEdge;  // where the column's line is drawn
};

class ColumnLayout {
  public:
    // Which lines a box draws; flags combine by or.
    enum ColumnStyle : unsigned long { plain = 1, columnLines = 2, rowLines = 4 };

    // A new column's edge lies 10 pixels past it; the next column's start then moves the
    // edge between them to the middle of the gap (a negative gap pulls both back).
    bool addColumn(int x, int width, unsigned long textFlags);
    const std::vector<ListBoxColumn>& columns() const { return m_columns; }

    // The width a row takes: the last edge with column lines, else the last column's end.
    int itemWidth(unsigned long style) const;

    // One field per column: a doubled separator is the separator itself inside a field,
    // trailing blanks go, leading ones stay; missing fields are empty, extra text is dropped.
    std::vector<IString> splitFields(const IString& text, char separator) const;

  private:
    std::vector<ListBoxColumn> m_columns;
};
