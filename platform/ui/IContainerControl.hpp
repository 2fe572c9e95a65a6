#pragma once
// A container shown in details view: columns with headings and widths over one row per
// record, in the order the records were added. Rows count from 0.
//
// Selection: single (one row at most), multiple (a click toggles its row) or extended
// (Ctrl and Shift extend). Opening a row (Enter, double click) sends the enter event to the
// container handlers and else runs the record's open action. In-place editing is offered on
// writeable columns (the user starts it with F2 or a click on the selected row's cell, the
// program with editObject); a read-only container offers none. selectId is notified
// whenever the selection changes, by the user or the program.

#include <memory>
#include <vector>

#include "platform/ui/IWindow.hpp"

class IContainerObject;
class IContainerColumn;
namespace kestrune::ui {
class ContainerModel;
}

class IContainerControl : public IWindow {
  public:
    static const IString selectId;  // "IContainerControl::select"

    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr bool has(const Style& s) const { return (m_bits & s.m_bits) == s.m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }

      private:
        unsigned long m_bits;
    };
    static const Style visible, readOnly, singleSelection, multipleSelection, extendedSelection;
    static Style defaultStyle() { return visible | singleSelection; }

    IContainerControl(unsigned long id, IWindow* parent, IWindow* owner,
                      const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IContainerControl() override;
    bool isReadOnly() const { return m_readOnly; }

    // Columns, left to right in the order added; the container does not own them. GUI thread.
    IContainerControl& addColumn(IContainerColumn* column);
    IContainerControl& removeColumn(IContainerColumn* column);
    unsigned long columnCount() const;
    IContainerColumn* columnAt(unsigned long index) const;

    // Records; the container owns those it holds. GUI thread.
    IContainerControl& addObject(IContainerObject* object);
    IContainerControl& addObjectAfter(IContainerObject* object, IContainerObject* after);
    // Takes the record out; the caller owns it again.
    IContainerControl& removeObject(IContainerObject* object);
    IContainerControl& deleteObject(IContainerObject* object);
    IContainerControl& deleteSelectedObjects();
    IContainerControl& deleteAllObjects();
    unsigned long objectCount() const;
    IContainerObject* objectAt(unsigned long index) const;
    bool containsObject(const IContainerObject* object) const;

    // Selection and the cursored record (the one with the keyboard cursor). GUI thread.
    IContainerControl& setSelected(IContainerObject* object, bool on = true);
    IContainerControl& deselectAll();
    bool isSelected(const IContainerObject* object) const;
    // In the container's order.
    std::vector<IContainerObject*> selectedObjects() const;
    IContainerObject* cursoredObject() const;
    IContainerControl& setCursor(IContainerObject* object);

    // Redraw off while many records change, on again to show them all at once.
    IContainerControl& disableUpdate();
    IContainerControl& enableUpdate();
    // Shows the records' texts again after the program changed them.
    IContainerControl& refreshObjects();

    // In-place editing of one cell; false when the column or the container is not writeable.
    bool editObject(IContainerObject* object, IContainerColumn* column);
    bool isEditing() const;

    // Used by the records and columns as they go.
    void forgetObject(IContainerObject* object);
    void columnChanged(IContainerColumn* column);

  private:
    kestrune::ui::ContainerModel& model() const { return *m_model; }
    void open(IContainerObject* object);
    void endEdit(int row, int column, bool cancelled);
    void connectView();

    std::unique_ptr<kestrune::ui::ContainerModel> m_model;
    bool m_readOnly;
};
