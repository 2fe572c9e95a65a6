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
//
// With the iconView style the container shows each record's icon and icon text at a
// position the program gives (IContainerControlIcons.cpp): a press selects and cursors a
// record, Enter or a double click opens it, the second button asks the ICnrMenuHandlers
// for a pop-up menu, and button 1 drags a record to the ICnrDragHandlers (Ctrl copies).
// ICnrDrawHandlers paint the background. Icon view has no columns on show and no editing.

#include <memory>
#include <vector>

#include "platform/ui/IWindow.hpp"

class IContainerObject;
class IContainerColumn;
namespace kestrune::ui {
class ContainerModel;
class IconView;
}  // namespace kestrune::ui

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
    static const Style visible, readOnly, singleSelection, multipleSelection, extendedSelection,
        iconView;
    static Style defaultStyle() { return visible | singleSelection; }

    IContainerControl(unsigned long id, IWindow* parent, IWindow* owner,
                      const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~IContainerControl() override;
    bool isReadOnly() const { return m_readOnly; }
    bool isIconView() const { return m_iconView; }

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

    // Icon view. A record's icon rectangle has the icon size (40 x 20 at first) and its
    // bottom-left corner at the record's position, in the container's coordinates; a record
    // not moved stands at (0, 0). Records are drawn in the container's order, a later one
    // over an earlier one. GUI thread; the details view answers none and (0, 0).
    IContainerControl& setIconSize(const ISize& size);
    ISize iconSize() const;
    IContainerControl& moveIconTo(IContainerObject* object, const IPoint& bottomLeft);
    IPoint iconPosition(const IContainerObject* object) const;
    IRectangle iconRectangle(const IContainerObject* object) const;
    // The topmost record whose icon rectangle holds the point; none over empty space.
    IContainerObject* objectUnder(const IPoint& at) const;
    // Scrolls the view port that holds the container, if any, until the record's icon shows.
    IContainerControl& scrollToObject(const IContainerObject* object);
    // An outline round the record, as round the one a pop-up menu is about.
    IContainerControl& setSourceEmphasis(IContainerObject* object, bool on = true);
    bool hasSourceEmphasis(const IContainerObject* object) const;

    // Used by the records and columns as they go.
    void forgetObject(IContainerObject* object);
    void columnChanged(IContainerColumn* column);

  private:
    friend class kestrune::ui::IconView;
    kestrune::ui::ContainerModel& model() const { return *m_model; }
    kestrune::ui::IconView* icons() const;
    void buildDetailsView(const Style& style);
    void open(IContainerObject* object);
    void endEdit(int row, int column, bool cancelled);
    void connectView();

    std::unique_ptr<kestrune::ui::ContainerModel> m_model;
    bool m_readOnly;
    bool m_iconView;
};
