#pragma once
// A canvas that places its children in a grid of cells; columns and rows count from 1 at
// the top left. A row or column with no child and no size of its own is 10 pixels.

#include <map>

#include "platform/ui/ICanvas.hpp"

class IMultiCellCanvas : public ICanvas {
  public:
    static constexpr int defaultCellSize = 10;

    IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                     const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IMultiCellCanvas() override;

    IMultiCellCanvas& addToCell(IWindow* child, unsigned long column, unsigned long row,
                                unsigned long columnSpan = 1, unsigned long rowSpan = 1);
    IMultiCellCanvas& removeFromCell(IWindow* child);
    IMultiCellCanvas& setColumnWidth(unsigned long column, int width, bool expandable = false);
    IMultiCellCanvas& setRowHeight(unsigned long row, int height, bool expandable = false);
    int columnWidth(unsigned long column) const;
    int rowHeight(unsigned long row) const;

  private:
    void updateGrid();
    struct Track {
        int size = defaultCellSize;
        bool expandable = false;
    };
    std::map<unsigned long, Track> m_columns;
    std::map<unsigned long, Track> m_rows;
    unsigned long m_lastColumn = 0;
    unsigned long m_lastRow = 0;
};
