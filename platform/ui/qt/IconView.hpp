#pragma once
// The widget of a container in icon view: each record's icon and text at the position the
// program gave it, over a background the container's draw handlers paint. It keeps the
// positions, the selection, the cursored record and the source emphasis, and turns the
// mouse and the keyboard into the container's events: selection, Enter, pop-up menu and
// the drag of a record. GUI thread.

#include <QWidget>

#include <map>
#include <set>
#include <vector>

#include "platform/ui/IPoint.hpp"
#include "platform/ui/IRectangle.hpp"
#include "platform/ui/ISize.hpp"

class IContainerControl;
class IContainerObject;

namespace kestrune::ui {

class ContainerModel;

class IconView : public QWidget {
  public:
    IconView(QWidget* parent, IContainerControl& control, const ContainerModel& model);

    ISize iconSize() const { return m_iconSize; }
    void setIconSize(const ISize& size);
    void place(const IContainerObject* object, const IPoint& bottomLeft);
    IPoint position(const IContainerObject* object) const;
    IRectangle iconRectangle(const IContainerObject* object) const;
    IContainerObject* objectAt(const IPoint& at) const;

    // Selection, in the container's order. single keeps one record at most; a click toggles
    // its record in multiple, and with Ctrl in extended, which else selects only it.
    enum SelectionMode { single, multiple, extended };
    void setSelectionMode(SelectionMode mode) { m_mode = mode; }
    bool select(const IContainerObject* object, bool on);
    bool deselectAll();
    bool isSelected(const IContainerObject* object) const { return m_selected.count(object) > 0; }
    std::vector<IContainerObject*> selected() const;
    IContainerObject* cursored() const { return m_cursored; }
    void setCursored(IContainerObject* object) { m_cursored = object; }
    void setEmphasis(const IContainerObject* object, bool on);
    bool hasEmphasis(const IContainerObject* object) const { return m_emphasis.count(object) > 0; }
    // A record that leaves the container leaves its place, selection and emphasis.
    void forget(const IContainerObject* object);
    void forgetAll();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    IPoint pointOf(const QMouseEvent* event) const;
    void paintObject(class QPainter& painter, const IContainerObject& object);
    void pressOn(IContainerObject* object, bool withControl);
    // Asks the handlers whether the grabbed record may be dropped there.
    bool dropAllowed(const IPoint& at, bool copy);
    void finishDrag(IContainerObject* object, const IPoint& at, bool copy);
    void changed();

    IContainerControl& m_control;
    const ContainerModel& m_model;
    ISize m_iconSize{40, 20};
    std::map<const IContainerObject*, IPoint> m_positions;
    std::set<const IContainerObject*> m_selected;
    std::set<const IContainerObject*> m_emphasis;
    IContainerObject* m_cursored = nullptr;
    SelectionMode m_mode = single;
    // The record under button 1 since its press, and whether it is being dragged.
    IContainerObject* m_grabbed = nullptr;
    QPoint m_grabbedAt, m_dragAt;
    bool m_dragging = false;
};

}  // namespace kestrune::ui
