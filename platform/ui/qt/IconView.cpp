/*
 * Draws a container's records in the model's order and turns mouse and key input into selection
 * changes and container events. Per-record state sits in maps and sets keyed by record pointer,
 * with positions in bottom-left coordinates that are flipped with the view's current height when
 * drawing. A left press sets m_grabbed and goes to pressOn, moves beyond the drag distance ask
 * dropAllowed, and the release ends in finishDrag. Selection changes end in changed(), which
 * repaints and notifies the control's observers. Handlers may destroy the control, so the drag
 * steps check the core's alive token after dispatching.
 */
#include "platform/ui/qt/IconView.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "platform/ui/ICnrDragHandler.hpp"
#include "platform/ui/ICnrDrawHandler.hpp"
#include "platform/ui/ICnrMenuHandler.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/qt/BitmapImage.hpp"
#include "platform/ui/qt/ContainerModel.hpp"
#include "platform/ui/qt/PainterState.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace kestrune::ui {

namespace {
constexpr int kTextGap = 2;
const QColor kSelectedFill(204, 220, 245);
}  // namespace

IconView::IconView(QWidget* parent, IContainerControl& control, const ContainerModel& model)
    : QWidget(parent), m_control(control), m_model(model) {
    // Takes the focus by Tab as well as by click; without a focus policy the Return key would not
    // reach keyPressEvent by either way.
    setFocusPolicy(Qt::StrongFocus);
}

void IconView::setIconSize(const ISize& size) {
    m_iconSize = size;
    update();
}

void IconView::place(const IContainerObject* object, const IPoint& bottomLeft) {
    m_positions[object] = bottomLeft;
    update();
}

// A record never placed answers the default point, so it is drawn and hit there until place() is
// called.
IPoint IconView::position(const IContainerObject* object) const {
    auto it = m_positions.find(object);
    return it == m_positions.end() ? IPoint() : it->second;
}

IRectangle IconView::iconRectangle(const IContainerObject* object) const {
    return IRectangle(position(object), m_iconSize);
}

// Walks the model backwards because paintEvent draws it forwards: where two icons overlap, the
// later record covers the earlier one and is the one answered. Null means the point is on empty
// background.
IContainerObject* IconView::objectAt(const IPoint& at) const {
    // The topmost: drawn last.
    const auto& objects = m_model.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (iconRectangle(*it).contains(at)) return *it;
    return nullptr;
}

// Answers whether the selection changed; a repeated request returns early and sends no notice. In
// single mode the old choice is cleared without a notice of its own, so moving the selection from
// one record to another notifies once.
bool IconView::select(const IContainerObject* object, bool on) {
    if (on == isSelected(object)) return false;
    if (on && m_mode == single) m_selected.clear();
    if (on)
        m_selected.insert(object);
    else
        m_selected.erase(object);
    changed();
    return true;
}

bool IconView::deselectAll() {
    if (m_selected.empty()) return false;
    m_selected.clear();
    changed();
    return true;
}

// Goes through the model rather than m_selected, whose order is that of pointer values. The result
// is a copy, which lets pressOn deselect while looping over it.
std::vector<IContainerObject*> IconView::selected() const {
    std::vector<IContainerObject*> chosen;
    for (IContainerObject* object : m_model.objects())
        if (isSelected(object)) chosen.push_back(object);
    return chosen;
}

void IconView::setEmphasis(const IContainerObject* object, bool on) {
    if (on)
        m_emphasis.insert(object);
    else
        m_emphasis.erase(object);
    update();
}

// The keys are bare pointers, so an entry left behind would pass to a later record at the same
// address. Clearing m_grabbed also ends a running drag: the next move returns early and the
// release finds nothing to drop.
void IconView::forget(const IContainerObject* object) {
    m_positions.erase(object);
    m_emphasis.erase(object);
    if (m_cursored == object) m_cursored = nullptr;
    if (m_grabbed == object) m_grabbed = nullptr;
    if (m_selected.erase(object)) changed();
    update();
}

void IconView::forgetAll() {
    m_positions.clear();
    m_emphasis.clear();
    m_cursored = m_grabbed = nullptr;
    const bool hadSelection = !m_selected.empty();
    m_selected.clear();
    if (hadSelection) changed();
    update();
}

void IconView::changed() {
    update();
    m_control.notifyObservers(IContainerControl::selectId);
}

void IconView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    auto& core = m_control.core();
    painter.fillRect(event->rect(), toQColor(core.background));
    {
        PainterState state{
            painter,         height(), core.foreground, core.background, IGraphicContext::solid,
            m_control.font()};
        IGraphicContext context(state);
        // Handlers paint over the plain fill and under the records. The context gets height() so
        // that it can turn their bottom-left coordinates.
        ICnrDrawBackgroundEvent draw(&m_control, fromQtRect(event->rect(), height()), context);
        core.dispatch(draw);
    }
    // Set after the handlers have run, since they draw with this same painter and may leave
    // another font in it.
    painter.setFont(toQFont(m_control.font()));
    for (const IContainerObject* object : m_model.objects()) paintObject(painter, *object);
    if (m_dragging && m_grabbed) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The box is already in Qt coordinates and both drag points are Qt pixels, so their
        // difference applies without turning y.
        painter.drawRect(toQtRect(iconRectangle(m_grabbed), height())
                             .translated(m_dragAt - m_grabbedAt)
                             .adjusted(0, 0, -1, -1));
    }
}

// With a view 100 high, a record at (10, 30) and the size 40 by 20, the box is x 10 to 49 and Qt
// rows 50 to 69. A 16 by 16 icon then starts at (10, 51) and the text at x 28; without a bitmap
// the text starts at x 12.
void IconView::paintObject(QPainter& painter, const IContainerObject& object) {
    const QRect box = toQtRect(iconRectangle(&object), height());
    painter.save();
    if (isSelected(&object)) painter.fillRect(box, kSelectedFill);
    int textLeft = box.left() + kTextGap;
    if (const IBitmapResource* bitmap = IResourceLibrary::current().bitmap(object.icon())) {
        const QImage image = toQImage(*bitmap);
        painter.drawImage(QPoint(box.left(), box.center().y() - image.height() / 2), image);
        textLeft = box.left() + image.width() + kTextGap;
    }
    painter.setPen(toQColor(m_control.core().foreground));
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(QPoint(textLeft, box.center().y() + metrics.ascent() / 2),
                     toQString(object.iconText()));
    if (hasEmphasis(&object)) {
        painter.setPen(Qt::black);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so this frame lies just outside the box, while the cursor's dotted frame below
        // lies just inside its edge.
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
    }
    if (&object == m_cursored && hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

IPoint IconView::pointOf(const QMouseEvent* event) const {
    return fromQtPoint(event->position().toPoint(), height());
}

// A press on empty background clears the selection except in multiple mode, or in extended mode
// with Ctrl held. The cursor moves to the pressed record even when the press deselects it.
void IconView::pressOn(IContainerObject* object, bool withControl) {
    if (!object) {
        if (m_mode == single || (m_mode == extended && !withControl)) deselectAll();
        return;
    }
    m_cursored = object;
    const bool toggle = m_mode == multiple || (m_mode == extended && withControl);
    if (toggle) {
        select(object, !isSelected(object));
        return;
    }
    if (m_mode == extended)
        for (IContainerObject* other : selected())
            if (other != object) select(other, false);
    // When the record was selected already, select() does not repaint, yet the cursor frame may
    // have moved.
    if (!select(object, true)) update();
}

void IconView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    IContainerObject* object = objectAt(pointOf(event));
    // Stored before pressOn, whose notice may make an observer remove the record; forget() then
    // resets this pointer.
    m_grabbed = object;
    m_grabbedAt = event->position().toPoint();
    m_dragging = false;
    pressOn(object, event->modifiers().testFlag(Qt::ControlModifier));
}

// While a record is dragged its outline follows the pointer, and the pointer shows
// whether the drop would be taken there.
void IconView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_grabbed || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    // The distance counts only until the drag has begun; afterwards the outline follows the
    // pointer even back to its start.
    if (!m_dragging && (at - m_grabbedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    m_dragAt = at;
    const bool copy = event->modifiers().testFlag(Qt::ControlModifier);
    std::weak_ptr<int> alive = m_control.core().aliveToken();
    const bool allowed = dropAllowed(pointOf(event), copy);
    if (alive.expired()) return;
    setCursor(!allowed ? Qt::ForbiddenCursor : copy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    update();
}

// Reads m_grabbed and m_grabbedAt, so finishDrag must call it before letting go of the record. The
// answer comes from the local event, which outlives a control destroyed by a handler.
bool IconView::dropAllowed(const IPoint& at, bool copy) {
    const IPoint from = fromQtPoint(m_grabbedAt, height());
    ICnrDragEvent over(&m_control, ICnrDragEvent::over, m_grabbed, from, at, copy);
    m_control.core().dispatch(over);
    return !over.isRefused();
}

void IconView::mouseReleaseEvent(QMouseEvent* event) {
    const IPoint at = pointOf(event);
    if (event->button() == Qt::RightButton) {
        if (!rect().contains(event->position().toPoint())) return;
        // The record is null over empty background, and the menu event is sent all the same.
        ICnrMenuEvent menu(&m_control, objectAt(at), at);
        m_control.core().dispatch(menu);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // Taken before the drag state is reset. That reset and the cursor's come before finishDrag
    // because its handlers may destroy the view.
    const bool dragged = m_grabbed && m_dragging;
    IContainerObject* grabbed = m_grabbed;
    m_dragging = false;
    unsetCursor();
    update();
    if (dragged)
        finishDrag(grabbed, at, event->modifiers().testFlag(Qt::ControlModifier));
    else
        m_grabbed = nullptr;
}

void IconView::finishDrag(IContainerObject* object, const IPoint& at, bool copy) {
    const IPoint from = fromQtPoint(m_grabbedAt, height());
    std::weak_ptr<int> alive = m_control.core().aliveToken();
    const bool allowed = dropAllowed(at, copy);
    if (alive.expired()) return;
    m_grabbed = nullptr;
    // A handler asked about the drop may have taken the record out of the container.
    if (!allowed || !m_control.containsObject(object)) return;
    ICnrDragEvent drop(&m_control, ICnrDragEvent::drop, object, from, at, copy);
    // A handler that takes the drop does the work itself, and a copy leaves the record where it
    // is. Otherwise the record moves by the pointer's way: from (15, 35) to (45, 25) shifts a
    // record at (10, 30) to (40, 20).
    if (m_control.core().dispatch(drop) || alive.expired() || copy) return;
    if (m_control.containsObject(object))
        place(object, IPoint(position(object).x() + at.x() - from.x(),
                             position(object).y() + at.y() - from.y()));
}

void IconView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (IContainerObject* object = objectAt(pointOf(event))) m_control.open(object);
}

void IconView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_cursored) m_control.open(m_cursored);
}

}  // namespace kestrune::ui
