#pragma once
// A list box. Rows count from 0. It holds its own lines, or shows the rows of a row source
// (setRowSource), whose texts it asks for only when it draws or reads them; every row is of
// one fixed height, so no row is measured or built ahead.
//
// Notifications: selectId whenever the selection changes, by the user or by the program's
// select and deselect, as the original's select notice comes for both; enterId when the
// user opens a row by a double click or Enter. The select and enter events (ISelectHandler)
// go to the handlers first, on the same occasions.

#include <memory>
#include <vector>

#include "platform/ui/IWindow.hpp"

class IListBoxRowSource;
namespace kestrune::ui {
class ListBoxModel;
}

class IListBox : public IWindow {
  public:
    static const IString selectId;  // "IListBox::select"
    static const IString enterId;   // "IListBox::enter"
    static constexpr long notFound = -1;

    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr bool has(const Style& s) const { return (m_bits & s.m_bits) == s.m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }

      private:
        unsigned long m_bits;
    };
    // multipleSelect: a click toggles a row; extendedSelect: Ctrl and Shift extend.
    static const Style visible, multipleSelect, extendedSelect, horizontalScroll;
    static Style defaultStyle() { return visible; }

    IListBox(unsigned long id, IWindow* parent, IWindow* owner,
             const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IListBox() override;

    // Own lines (any thread).
    IListBox& addAsLast(const IString& text);
    IListBox& addAsFirst(const IString& text) { return add(0, text); }
    IListBox& add(unsigned long index, const IString& text);
    IListBox& setItemText(unsigned long index, const IString& text);
    IListBox& remove(unsigned long index);
    IListBox& removeAll();

    // Rows of a source instead of own lines; null goes back to own lines (none). GUI thread.
    IListBox& setRowSource(IListBoxRowSource* source);
    IListBoxRowSource* rowSource() const;
    // What changed in the source: everything (the selection is cleared), or a block of rows.
    IListBox& rowsChanged();
    IListBox& rowsInserted(unsigned long first, unsigned long count);
    IListBox& rowsRemoved(unsigned long first, unsigned long count);

    // GUI thread.
    unsigned long count() const;
    IString itemText(unsigned long index) const;

    // Selection (setters: any thread).
    IListBox& select(unsigned long index, bool on = true);
    IListBox& deselect(unsigned long index) { return select(index, false); }
    IListBox& deselectAll();
    // GUI thread: the first selected row, or notFound.
    long selection() const;
    bool isSelected(unsigned long index) const;
    std::vector<unsigned long> selectedIndexes() const;
    // Scrolls the row to the top of the box.
    IListBox& setTop(unsigned long index);
    long top() const;

    // GUI thread. Every row is this high; 0 asks the draw handler, else takes the font's
    // line height.
    IListBox& setItemHeight(int height);
    int itemHeight() const;
    // Colours of selected rows (any thread; the style's until set).
    IListBox& setHighlightForegroundColor(const IColor& color);
    IListBox& setHighlightBackgroundColor(const IColor& color);
    // GUI thread.
    IColor highlightForegroundColor() const { return m_highlightForeground; }
    IColor highlightBackgroundColor() const { return m_highlightBackground; }

  private:
    kestrune::ui::ListBoxModel& model() const { return *m_model; }
    std::unique_ptr<kestrune::ui::ListBoxModel> m_model;
    IColor m_highlightForeground = IColor::white;
    IColor m_highlightBackground = IColor::darkBlue;
};
