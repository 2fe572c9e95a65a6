/*
 * Draws each item of a list box as columns cut from one string with separators. The box handles
 * its own measure and draw events: drawItem picks the colors, drawRow paints the background and
 * row line, and drawColumns splits the text and places the fields by m_layout. Separator and
 * default style are shared by all boxes, but a box copies the style when it is built and reads the
 * separator at each split.
 */
#include "views/IColumnListBox.hpp"

#include <atomic>

namespace {

// Set once at program start, read by every box.
std::atomic<char> classSeparator{'\t'};
std::atomic<unsigned long> classColumnStyle{ColumnLayout::plain};

}  // namespace

IColumnListBox::IColumnListBox(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& rect, const Style& style)
    : IListBox(id, parent, owner, rect, style), m_columnStyle(classColumnStyle.load()) {
    handleEventsFor(this);
    setItemHeight(0);
}

IColumnListBox::~IColumnListBox() {
    // The box is its own handler, so it detaches while it is still a complete IColumnListBox.
    stopHandlingEventsFor(this);
}

bool IColumnListBox::addColumn(int x, int width, unsigned long textFlags) {
    return m_layout.addColumn(x, width, textFlags);
}

void IColumnListBox::setSeparator(char separator) {
    // Takes effect in existing boxes too, from their next split; it does not repaint them.
    classSeparator = separator;
}
char IColumnListBox::separator() {
    return classSeparator.load();
}
void IColumnListBox::setDefaultColumnStyle(ColumnStyle style) {
    // Boxes already built keep the style they copied; setColumnStyle changes those.
    classColumnStyle = style;
}
IColumnListBox::ColumnStyle IColumnListBox::defaultColumnStyle() {
    return classColumnStyle.load();
}

IColumnListBox& IColumnListBox::setColumnStyle(ColumnStyle style) {
    m_columnStyle = style;
    refresh();
    return *this;
}

std::vector<IString> IColumnListBox::fieldsOf(unsigned long index) const {
    // Splits by the same layout and separator as the drawing, so the fields match the columns on
    // screen.
    return m_layout.splitFields(itemText(index), separator());
}

bool IColumnListBox::measureItem(IListBoxMeasureItemEvent& event) {
    event.setItemHeight(static_cast<int>(linesPerItem) * event.itemHeight());
    event.setItemWidth(m_layout.itemWidth(m_columnStyle));
    return true;
}

bool IColumnListBox::drawItem(IListBoxDrawItemEvent& event) {
    if (event.isSelected())
        drawRow(event, highlightForegroundColor(), highlightBackgroundColor());
    else
        drawRow(event, foregroundColor(), backgroundColor());
    return true;
}

void IColumnListBox::drawRow(IListBoxDrawItemEvent& event, const IColor& foreground,
                             const IColor& background) {
    IGraphicContext& context = event.graphicContext();
    const IRectangle& item = event.itemRect();
    context.setFillColor(background).setPenColor(foreground);
    context.fillRectangle(item);
    // The dotted pen stays set for the column lines in drawColumns as well.
    context.setPenType(IGraphicContext::dot);
    if (m_columnStyle & ColumnLayout::rowLines)
        context.drawLine(IPoint(item.left(), item.bottom()),
                         IPoint(item.right() - 1, item.bottom()));
    const IString text = itemText(event.itemIndex());
    // Without columns the whole text is drawn unsplit, separators included.
    if (m_layout.columns().empty())
        context.drawText(text, item, IGraphicContext::textLeft | IGraphicContext::textTop);
    else
        drawColumns(context, item, text);
}

void IColumnListBox::drawColumns(IGraphicContext& context, const IRectangle& item,
                                 const IString& text) const {
    const std::vector<IString> fields = m_layout.splitFields(text, separator());
    const int lineHeight = context.maxCharHeight();
    // Columns are looked up by field number, so this relies on splitFields returning no more
    // fields than there are columns.
    for (std::size_t n = 0; n < fields.size(); ++n) {
        const ListBoxColumn& column = m_layout.columns()[n];
        // Arguments run left, bottom, right, top, with y growing upward; column positions are
        // relative to the item's left edge.
        IRectangle rect(item.left() + column.x, item.bottom(),
                        item.left() + column.x + column.width, item.top());
        const unsigned long flags = column.textFlags;
        // Vertically centered text needs the full height in a single call, so it is never broken
        // into lines here.
        const bool wrap = (flags & IGraphicContext::textWordBreak) &&
                          !(flags & IGraphicContext::textVerticalCenter);
        if (wrap && !fields[n].isEmpty() && rect.top() > rect.bottom()) {
            std::string rest = fields[n].c_str();
            while (!rest.empty() && rect.top() > rect.bottom()) {
                // drawText returns how many characters it placed; of 30 characters with 18 drawn,
                // the last 12 go to the next line.
                const unsigned long drawn = context.drawText(IString(rest), rect, flags);
                // When nothing was placed, a lower and smaller rectangle would not help, so the
                // rest is dropped.
                if (drawn == 0) break;
                rest.erase(0, drawn);
                // Lowers only the top, by one line. In an item from 0 to 40 with lines of 16 the
                // top goes 40, 24, 8, then -8, which ends the loop after three lines.
                rect =
                    IRectangle(rect.left(), rect.bottom(), rect.right(), rect.top() - lineHeight);
            }
        } else {
            context.drawText(fields[n], rect, flags);
        }
        // Inside the field loop, so a column gets its line only if there is a field for it.
        if (m_columnStyle & ColumnLayout::columnLines) {
            const int x = item.left() + column.rightEdge;
            context.drawLine(IPoint(x, item.top() - 2), IPoint(x, item.bottom()));
        }
    }
}
