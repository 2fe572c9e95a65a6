/*
 * Drives each kind of control by working out where a user would click or which keys they would
 * press, then sending those events to its Qt widget. Item views take mouse events on their
 * viewport but keys on the view itself. Record functions first ask iconMiddleOf for an icon and
 * otherwise use the cell found by cellOf; dragging and the pop-up menu exist for icons alone, and
 * editing for cells alone. Lines, rows, tabs or records that do not exist are ignored, while dial
 * values and slider ticks are limited to the scale.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include <cmath>
#include <optional>

#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/INotebook.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/ISlider.hpp"
#include "platform/ui/IUserInput.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The left button counts as held during moves as well as presses; selectComboLine relies on
    // this helper for its move over the line.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

void clickAt(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!target) return;
    sendMouse(target, QEvent::MouseButtonPress, at, modifiers);
    sendMouse(target, QEvent::MouseButtonRelease, at, modifiers);
}

void doubleClickAt(QWidget* target, const QPoint& at) {
    if (!target) return;
    // A complete click comes first, so the row is already current and selected when the double
    // click arrives.
    clickAt(target, at);
    sendMouse(target, QEvent::MouseButtonDblClick, at);
    sendMouse(target, QEvent::MouseButtonRelease, at);
}

void sendKey(QWidget* target, int key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Key presses that type the text, as IUserInput::typeText makes them.
void typeInto(QWidget* target, const QString& text) {
    for (QChar c : text) {
        int key = c.isLetter()  ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                  : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                : int(c.unicode());
        // All characters go to the one target given, unlike typeText, which follows the focus.
        sendKey(target, key, QString(c));
    }
}

// A point on the mark of a check box or radio button, which is where a click always counts.
QPoint markOf(QWidget* button, QStyle::PixelMetric metric) {
    // A mark 16 pixels wide is clicked at x = 8, halfway down the widget; the lower limit of 1
    // covers a style that reports no width.
    int size = button->style()->pixelMetric(metric, nullptr, button);
    return QPoint(std::max(1, size / 2), button->height() / 2);
}

// The middle of a row of an item view, scrolled into sight first.
QPoint rowPoint(QAbstractItemView* view, const QModelIndex& index) {
    // visualRect depends on the scroll position, so the scrolling must be done before the
    // rectangle is read. The result is in viewport coordinates, which is why callers click the
    // viewport.
    view->scrollTo(index);
    return view->visualRect(index).center();
}

// The view of a container and the index of a record's cell in the given column (0: first).
std::pair<QTreeView*, QModelIndex> cellOf(IContainerControl& container,
                                          const IContainerObject& object,
                                          const IContainerColumn* column = nullptr) {
    auto* tree = static_cast<QTreeView*>(container.core().widget());
    if (!tree) return {nullptr, {}};
    for (unsigned long r = 0; r < container.objectCount(); ++r) {
        if (container.objectAt(r) != &object) continue;
        // Column 0 stays chosen when no column is given or none matches. A record that is not in
        // the container yields an invalid index, which callers test before clicking.
        int c = 0;
        for (unsigned long i = 0; i < container.columnCount(); ++i)
            if (container.columnAt(i) == column) c = int(i);
        return {tree, tree->model()->index(int(r), c)};
    }
    return {tree, {}};
}

// The middle of a record's icon in icon view, in the container's coordinates; none when
// the container shows no icon of it.
std::optional<IPoint> iconMiddleOf(IContainerControl& container, const IContainerObject& object) {
    const IRectangle box = container.iconRectangle(&object);
    if (!container.isIconView() || box.isEmpty()) return std::nullopt;
    // An icon box with left 10, bottom 20 and sides of 32 has its middle at (26, 36), still
    // counted from the bottom left.
    return IPoint(box.left() + box.width() / 2, box.bottom() + box.height() / 2);
}

QPoint toWidget(IContainerControl& container, const IPoint& at) {
    return kestrune::ui::toQtPoint(at, container.core().height());
}

}  // namespace

void IUserInput::check(ICheckBox& box) {
    QWidget* w = box.core().widget();
    if (w) clickAt(w, markOf(w, QStyle::PM_IndicatorWidth));
}

void IUserInput::chooseRadio(IRadioButton& button) {
    QWidget* w = button.core().widget();
    if (w) clickAt(w, markOf(w, QStyle::PM_ExclusiveIndicatorWidth));
}

void IUserInput::selectComboLine(IComboBox& box, unsigned long index) {
    auto* combo = static_cast<QComboBox*>(box.core().widget());
    if (!combo || index >= unsigned(combo->count())) return;
    // The popup is opened before the line's position is asked for, because the list is sized and
    // placed when it is shown.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QPoint at = rowPoint(list, combo->model()->index(int(index), combo->modelColumn()));
    // The pointer passes over the line (which makes it current) and then clicks it.
    sendMouse(list->viewport(), QEvent::MouseMove, at);
    clickAt(list->viewport(), at);
    // The click normally closes the list; this covers a list that is still open after it.
    if (combo->view()->isVisible()) combo->hidePopup();
}

void IUserInput::selectListRow(IListBox& box, unsigned long index, bool addToSelection) {
    auto* list = static_cast<QListView*>(box.core().widget());
    if (!list || index >= box.count()) return;
    QPoint at = rowPoint(list, list->model()->index(int(index), 0));
    // Where the list uses Qt's extended selection, a Ctrl click toggles the row: it adds an
    // unselected row but takes out a selected one.
    clickAt(list->viewport(), at, addToSelection ? Qt::ControlModifier : Qt::NoModifier);
}

void IUserInput::doubleClickListRow(IListBox& box, unsigned long index) {
    auto* list = static_cast<QListView*>(box.core().widget());
    if (!list || index >= box.count()) return;
    doubleClickAt(list->viewport(), rowPoint(list, list->model()->index(int(index), 0)));
}

void IUserInput::turnDial(ICircularSlider& dial, long value) {
    auto* d = static_cast<QDial*>(dial.core().widget());
    if (!d) return;
    // Qt's dial spans 300 degrees, from 240 (its minimum) clockwise to -60 (its maximum).
    // The point is taken far out on that ray, so that whole pixels still hit the value.
    const double pi = 3.14159265358979323846;
    long low = d->minimum(), high = d->maximum();
    // A value off the scale goes to the nearer end; the check on the next line avoids dividing by
    // zero when the scale has a single value.
    value = std::clamp(value, low, high);
    double share = high > low ? double(value - low) / double(high - low) : 0.0;
    // Halfway along the scale, share 0.5 gives 240 - 150 = 90 degrees, straight up. On a dial of
    // 100 by 100 that is the point (50, -1950); the sine is subtracted because Qt's y grows
    // downwards.
    double angle = pi * 4 / 3 - share * pi * 10 / 6;
    const double reach = 2000.0;
    QPoint at(int(std::lround(d->width() / 2.0 + reach * std::cos(angle))),
              int(std::lround(d->height() / 2.0 - reach * std::sin(angle))));
    clickAt(d, at);
}

void IUserInput::moveSliderToTick(ISlider& slider, unsigned long tick) {
    auto* s = static_cast<QSlider*>(slider.core().widget());
    if (!s) return;
    int target = std::min(int(tick), s->maximum());
    bool forward = target > s->value();
    // The number of keys is fixed before the first is sent, so the loop ends even if a handler
    // moves the arm meanwhile. Going from tick 3 to 7 on a horizontal slider sends Right four
    // times, as Qt's default single step is 1.
    int steps = std::abs(target - s->value());
    int key = s->orientation() == Qt::Horizontal ? (forward ? Qt::Key_Right : Qt::Key_Left)
                                                 : (forward ? Qt::Key_Up : Qt::Key_Down);
    for (int i = 0; i < steps; ++i) sendKey(s, key);
}

void IUserInput::selectRecord(IContainerControl& container, IContainerObject& object,
                              bool addToSelection) {
    const Qt::KeyboardModifiers modifiers = addToSelection ? Qt::ControlModifier : Qt::NoModifier;
    if (auto at = iconMiddleOf(container, object)) {
        // In icon view the container's widget takes the click itself; a tree needs it on the
        // viewport.
        clickAt(container.core().widget(), toWidget(container, *at), modifiers);
        return;
    }
    auto [tree, cell] = cellOf(container, object);
    if (!cell.isValid()) return;
    clickAt(tree->viewport(), rowPoint(tree, cell), modifiers);
}

void IUserInput::openRecord(IContainerControl& container, IContainerObject& object) {
    if (auto at = iconMiddleOf(container, object)) {
        doubleClickAt(container.core().widget(), toWidget(container, *at));
        return;
    }
    auto [tree, cell] = cellOf(container, object);
    if (cell.isValid()) doubleClickAt(tree->viewport(), rowPoint(tree, cell));
}

void IUserInput::pressEnterOnRecord(IContainerControl& container, IContainerObject& object) {
    if (auto at = iconMiddleOf(container, object)) {
        QWidget* icons = container.core().widget();
        // The click makes the record the current one, so that the Return that follows applies to
        // it.
        clickAt(icons, toWidget(container, *at));
        sendKey(icons, Qt::Key_Return, "\r");
        return;
    }
    auto [tree, cell] = cellOf(container, object);
    if (!cell.isValid()) return;
    clickAt(tree->viewport(), rowPoint(tree, cell));
    // The key goes to the tree and not to its viewport, since the view handles the keyboard.
    sendKey(tree, Qt::Key_Return, "\r");
}

void IUserInput::dragRecord(IContainerControl& container, IContainerObject& object,
                            const IPoint& to, bool withControl) {
    // The point is passed on in the container's coordinates because drag converts it itself; using
    // toWidget here would turn it over twice.
    if (auto at = iconMiddleOf(container, object)) drag(container, *at, to, withControl);
}

void IUserInput::popUpMenuOnRecord(IContainerControl& container, IContainerObject& object) {
    if (auto at = iconMiddleOf(container, object)) clickSecondButton(container, *at);
}

void IUserInput::editCell(IContainerControl& container, IContainerObject& object,
                          IContainerColumn& column, const IString& text) {
    auto [tree, cell] = cellOf(container, object, &column);
    if (!cell.isValid()) return;
    // Clicking the cell makes it the current one; F2 opens its editor. A click on the cell
    // that is current already would start Qt's delayed edit, which then refuses the F2.
    if (tree->currentIndex() != cell) clickAt(tree->viewport(), rowPoint(tree, cell));
    sendKey(tree, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    // Qt makes the editor a child of the viewport. Hidden line edits are skipped, as an editor
    // from an earlier edit may not have been deleted yet.
    for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    // A cell that cannot be edited opens no editor, and its text is left alone.
    if (!editor) return;
    // Ctrl+A selects the old text so that the Delete below removes all of it, wherever the cursor
    // stands.
    sendKey(editor, Qt::Key_A, "\x01", Qt::ControlModifier);
    // Delete first, so that an empty text empties the cell.
    sendKey(editor, Qt::Key_Delete);
    typeInto(editor, kestrune::ui::toQString(text));
    sendKey(editor, Qt::Key_Return, "\r");
    // Qt commits the typed text by a posted call.
    QApplication::sendPostedEvents();
    // Handles what is still pending, so the caller finds the edit finished on return.
    QApplication::processEvents();
}

void IUserInput::pickTab(INotebook& notebook, unsigned long index) {
    auto* book = static_cast<QTabWidget*>(notebook.core().widget());
    if (!book || index >= unsigned(book->count())) return;
    QTabBar* bar = book->tabBar();
    // tabRect is in the tab bar's coordinates, so the bar gets the click and not the QTabWidget
    // around it.
    clickAt(bar, bar->tabRect(int(index)).center());
}

void IUserInput::pickColor(IColorWheel& wheel, const IPoint& at) {
    QWidget* w = wheel.core().widget();
    if (w) clickAt(w, kestrune::ui::toQtPoint(at, w->height()));
}
