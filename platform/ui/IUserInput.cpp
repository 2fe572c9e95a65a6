/*
 * Builds mouse, key and drop events by hand and delivers them with sendEvent, which runs the
 * receiving code before it returns. Mouse input goes through targetAt, which turns the caller's
 * bottom-left point into Qt coordinates and picks the receiving child; key input goes through
 * keyTarget, which follows the focus. Menu items are chosen by a key in their opened menu or a
 * click on the menu bar. Mouse and key calls for a window without a widget do nothing.
 */
#include "platform/ui/IUserInput.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMenu.hpp"
#include "platform/ui/qt/MenuItems.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at,
               Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt reports the buttons held after the event: the pressed one for a press or a move, none
    // once it is released. A move names no button as its cause, so that argument is cleared below,
    // after the held state has been taken from it.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    if (type == QEvent::MouseMove) button = Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

// The deepest visible child under the point, and the point in its coordinates.
std::pair<QWidget*, QPoint> targetAt(IWindow& window, const IPoint& at) {
    QWidget* w = window.core().widget();
    if (!w) return {nullptr, {}};
    // The height is needed to turn the point over, as IPoint counts upwards from the bottom and Qt
    // downwards from the top.
    QPoint q = kestrune::ui::toQtPoint(at, w->height());
    QWidget* child = w->childAt(q);
    if (!child) return {w, q};
    // The event must carry the child's own coordinates: for a child placed at (20, 30), the window
    // point (25, 40) becomes (5, 10).
    return {child, child->mapFrom(w, q)};
}

QWidget* keyTarget(IWindow& window) {
    QWidget* w = window.core().widget();
    if (!w) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    // Focus anywhere in the same top-level window counts, so keys may go to a sibling of the given
    // window. If the focus is in another frame, or nowhere, the window's own widget gets them.
    if (focus && (focus == w || w->isAncestorOf(focus) || focus->window() == w->window()))
        return focus;
    return w;
}

int qtKeyOf(IKeyboardEvent::VirtualKey key) {
    switch (key) {
        case IKeyboardEvent::enter:
            return Qt::Key_Enter;
        case IKeyboardEvent::newLine:
            return Qt::Key_Return;
        case IKeyboardEvent::backSpace:
            return Qt::Key_Backspace;
        case IKeyboardEvent::tab:
            return Qt::Key_Tab;
        case IKeyboardEvent::esc:
            return Qt::Key_Escape;
        case IKeyboardEvent::deleteKey:
            return Qt::Key_Delete;
        case IKeyboardEvent::left:
            return Qt::Key_Left;
        case IKeyboardEvent::right:
            return Qt::Key_Right;
        case IKeyboardEvent::up:
            return Qt::Key_Up;
        case IKeyboardEvent::down:
            return Qt::Key_Down;
        case IKeyboardEvent::home:
            return Qt::Key_Home;
        case IKeyboardEvent::end:
            return Qt::Key_End;
        default:
            // Keys without a case here go out as Key_unknown and, from keyTextOf, with no text.
            return Qt::Key_unknown;
    }
}

// The control character that accompanies the key, for widgets that read the event's text and not
// its key code. Arrows, Home, End and Delete have none.
QString keyTextOf(IKeyboardEvent::VirtualKey key) {
    switch (key) {
        case IKeyboardEvent::enter:
        case IKeyboardEvent::newLine:
            return "\r";
        case IKeyboardEvent::backSpace:
            return "\b";
        case IKeyboardEvent::tab:
            return "\t";
        case IKeyboardEvent::esc:
            return "\x1b";
        default:
            return {};
    }
}

// Opens the menu and chooses the item with the keyboard; Qt skips a disabled one.
void chooseInMenu(QMenu* container, QAction* action) {
    // The menu has to be open and the item active before Return arrives, because the key acts on
    // the active item.
    container->popup(QPoint(0, 0));
    container->setActiveAction(action);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(container, &press);
    // A menu whose item was not chosen would stay open, so it is closed in either case.
    container->hide();
}

}  // namespace

void IUserInput::click(IWindow& window, const IPoint& at) {
    auto [target, q] = targetAt(window, at);
    if (!target) return;
    // The target is found once and gets both events, as Qt gives the release to the widget that
    // took the press.
    sendMouse(target, QEvent::MouseButtonPress, q);
    sendMouse(target, QEvent::MouseButtonRelease, q);
}

void IUserInput::clickSecondButton(IWindow& window, const IPoint& at) {
    auto [target, q] = targetAt(window, at);
    if (!target) return;
    sendMouse(target, QEvent::MouseButtonPress, q, Qt::RightButton);
    sendMouse(target, QEvent::MouseButtonRelease, q, Qt::RightButton);
}

void IUserInput::doubleClick(IWindow& window, const IPoint& at) {
    auto [target, q] = targetAt(window, at);
    if (!target) return;
    // This is Qt's order for a double click: the second press arrives as MouseButtonDblClick, not
    // as another MouseButtonPress, so a single-click handler sees the first click too.
    sendMouse(target, QEvent::MouseButtonPress, q);
    sendMouse(target, QEvent::MouseButtonRelease, q);
    sendMouse(target, QEvent::MouseButtonDblClick, q);
    sendMouse(target, QEvent::MouseButtonRelease, q);
}

void IUserInput::drag(IWindow& window, const IPoint& from, const IPoint& to, bool withControl) {
    auto [target, q] = targetAt(window, from);
    if (!target) return;
    const Qt::KeyboardModifiers modifiers = withControl ? Qt::ControlModifier : Qt::NoModifier;
    // A difference between two points is the same in window and child coordinates, so it can be
    // added to q directly. From (10, 10) to (50, 30) gives a shift of (40, -20), as Qt's y runs
    // downwards.
    const QPoint shift = kestrune::ui::toQtPoint(to, window.core().widget()->height()) -
                         kestrune::ui::toQtPoint(from, window.core().widget()->height());
    sendMouse(target, QEvent::MouseButtonPress, q, Qt::LeftButton, modifiers);
    constexpr int steps = 4;
    // With a shift of (40, -20) the moves land at (10, -5), (20, -10), (30, -15) and (40, -20)
    // from the start. The last one reaches the destination, so the release happens where the
    // pointer already is.
    for (int i = 1; i <= steps; ++i)
        sendMouse(target, QEvent::MouseMove, q + shift * i / steps, Qt::LeftButton, modifiers);
    sendMouse(target, QEvent::MouseButtonRelease, q + shift, Qt::LeftButton, modifiers);
}

void IUserInput::typeText(IWindow& window, const IString& text) {
    for (QChar c : kestrune::ui::toQString(text)) {
        // Looked up again for each character, because the one before may have moved the focus.
        QWidget* target = keyTarget(window);
        if (!target) return;
        // Maps b to Key_A + 1, which is Key_B, and 7 to Key_0 + 7; a space keeps its code 32,
        // which is Key_Space. The case of a letter travels in the event's text, as no Shift is
        // sent.
        int key = c.isLetter()  ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                  : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void IUserInput::pressKey(IWindow& window, IKeyboardEvent::VirtualKey key) {
    QWidget* target = keyTarget(window);
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qtKeyOf(key), Qt::NoModifier, keyTextOf(key));
    QApplication::sendEvent(target, &press);
}

void IUserInput::activate(IFrameWindow& frame) {
    frame.activate();
}

void IUserInput::closeByWindowManager(IFrameWindow& frame) {
    // QWidget::close sends a close event first, so the frame's handling of it can still refuse.
    if (QWidget* w = frame.core().widget()) w->close();
}

void IUserInput::hover(IWindow& window, const IPoint& at) {
    auto [target, local] = targetAt(window, at);
    if (!target) return;
    QPointF q(local);
    QPointF global(target->mapToGlobal(local));
    // Enter comes before the move, and the move has no button held, so that it counts as hovering
    // and not as dragging.
    QEnterEvent enter(q, q, global);
    QApplication::sendEvent(target, &enter);
    QMouseEvent move(QEvent::MouseMove, q, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

void IUserInput::leave(IWindow& window) {
    QWidget* w = window.core().widget();
    if (!w) return;
    QEvent leaving(QEvent::Leave);
    // hover may have entered any child, so all descendants are told to leave before the window
    // itself.
    for (QWidget* child : w->findChildren<QWidget*>()) QApplication::sendEvent(child, &leaving);
    QApplication::sendEvent(w, &leaving);
}

bool IUserInput::selectMenuItem(IMenu& menu, unsigned long id) {
    kestrune::ui::MenuItems& items = menu.items();
    QAction* action = items.action(id);
    if (!action) return false;
    QMenu* container = items.menuOf(action);
    if (!container) {
        // An item on the bar itself: the bar activates it as a click would.
        if (auto* bar = qobject_cast<QMenuBar*>(items.root.data())) {
            // An action that the bar does not show has no valid rectangle to click; it is
            // triggered directly below.
            QRect place = bar->actionGeometry(action);
            if (place.isValid()) {
                sendMouse(bar, QEvent::MouseButtonPress, place.center());
                sendMouse(bar, QEvent::MouseButtonRelease, place.center());
                return true;
            }
        }
        action->trigger();
        // True means that the item was found: trigger() does nothing for a disabled action, yet
        // the result is the same.
        return true;
    }
    chooseInMenu(container, action);
    return true;
}

bool IUserInput::selectMenuItem(IMenu& menu, unsigned long id, unsigned long submenuId) {
    kestrune::ui::MenuItems& items = menu.items();
    QAction* action = items.actionIn(id, submenuId);
    if (!action) return false;
    chooseInMenu(items.submenu(submenuId), action);
    return true;
}

bool IUserInput::dropUris(IWindow& window, const IPoint& at, const std::vector<std::string>& uris,
                          const std::string& mimeType) {
    auto [target, local] = targetAt(window, at);
    if (!target) return false;
    QMimeData data;
    QByteArray list;
    // Each URI ends with CR LF, the last one included, as text/uri-list requires: a and b become
    // a\r\nb\r\n.
    for (const auto& uri : uris) list += QByteArray(uri.data(), qsizetype(uri.size())) + "\r\n";
    data.setData("text/uri-list", list);
    // The extra type is present with empty data, so a receiver can detect the format but reads
    // nothing from it.
    if (!mimeType.empty()) data.setData(QString::fromStdString(mimeType), QByteArray());
    // The drag goes to the first window on the way up that takes drops.
    while (target && !target->acceptDrops()) {
        // The point is mapped before target changes, since mapToParent needs the widget whose
        // coordinates it is still in.
        local = target->mapToParent(local);
        target = target->parentWidget();
    }
    if (!target) return false;
    QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As in a real drag, a window that does not accept the enter event never gets the drop.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
