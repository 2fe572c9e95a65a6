#pragma once
// A list box that draws every row as columns of fields: a row's text is split at the
// separator and each field drawn in its column with the column's text flags; dotted lines
// may mark the column edges and the row bottoms. Rows come from the box's own lines or a
// row source. GUI thread.

#include "platform/ui/IListBox.hpp"
#include "platform/ui/IListBoxDrawItemHandler.hpp"
#include "views/ColumnLayout.hpp"

class IColumnListBox : public IListBox, public IListBoxDrawItemHandler {
  public:
    using ColumnStyle = unsigned long;  // ColumnLayout::plain, columnLines, rowLines

    IColumnListBox(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IColumnListBox() override;

    bool addColumn(int x, int width, unsigned long textFlags);
    const ColumnLayout& layout() const { return m_layout; }

    // Class-wide, set at program start: the separator (TAB until set) and the style of boxes
    // built later.
    static void setSeparator(char separator);
    static char separator();
    static void setDefaultColumnStyle(ColumnStyle style);
    static ColumnStyle defaultColumnStyle();
    IColumnListBox& setColumnStyle(ColumnStyle style);
    ColumnStyle columnStyle() const { return m_columnStyle; }

    // The fields of a row as drawn.
    std::vector<IString> fieldsOf(unsigned long index) const;

  protected:
    bool measureItem(IListBoxMeasureItemEvent& event) override;
    bool drawItem(IListBoxDrawItemEvent& event) override;

  private:
    void drawRow(IListBoxDrawItemEvent& event, const IColor& foreground, const IColor& background);
    void drawColumns(IGraphicContext& context, const IRectangle& item, const IString& text) const;

    ColumnLayout m_layout;
    ColumnStyle m_columnStyle;
    unsigned linesPerItem = 1;
};
