/*
 * Carries Qt events of a window's widget to the window's handlers, and posted events to the GUI
 * thread. EventBridge filters the widget's events, turns them into the program's event types and
 * passes them to WindowCore::dispatch, which tries the handlers and then the default. A true
 * answer to a mouse or key event keeps it from the widget. Since a handler may destroy the window,
 * code that goes on after a dispatch checks a weak alive token first.
 */
#include "platform/ui/qt/WindowCore.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QThread>
#include <QVariant>

#include <algorithm>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFocusHandler.hpp"
#include "platform/ui/IHandler.hpp"
#include "platform/ui/IKeyboardHandler.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IResizeHandler.hpp"
#include "platform/ui/qt/QtApplication.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

namespace kestrune::ui {

// The number is registered once and kept, because EventBridge::event recognises posted events by
// comparing with it.
QEvent::Type PostedEvent::kind() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace {

// Return on the main keys and Enter on the keypad stay distinct. Function keys give other; a
// character key such as A gives none, and its text travels separately in the keyboard event.
IKeyboardEvent::VirtualKey virtualKeyOf(int key) {
    switch (key) {
        case Qt::Key_Return:
            return IKeyboardEvent::newLine;
        case Qt::Key_Enter:
            return IKeyboardEvent::enter;
        case Qt::Key_Backspace:
            return IKeyboardEvent::backSpace;
        case Qt::Key_Tab:
            return IKeyboardEvent::tab;
        case Qt::Key_Backtab:
            return IKeyboardEvent::backTab;
        case Qt::Key_Escape:
            return IKeyboardEvent::esc;
        case Qt::Key_Delete:
            return IKeyboardEvent::deleteKey;
        case Qt::Key_Insert:
            return IKeyboardEvent::insert;
        case Qt::Key_Left:
            return IKeyboardEvent::left;
        case Qt::Key_Right:
            return IKeyboardEvent::right;
        case Qt::Key_Up:
            return IKeyboardEvent::up;
        case Qt::Key_Down:
            return IKeyboardEvent::down;
        case Qt::Key_Home:
            return IKeyboardEvent::home;
        case Qt::Key_End:
            return IKeyboardEvent::end;
        case Qt::Key_PageUp:
            return IKeyboardEvent::pageUp;
        case Qt::Key_PageDown:
            return IKeyboardEvent::pageDown;
        case Qt::Key_Shift:
            return IKeyboardEvent::shift;
        case Qt::Key_Control:
            return IKeyboardEvent::ctrl;
        case Qt::Key_Alt:
            return IKeyboardEvent::alt;
        default:
            return (key >= Qt::Key_F1 && key <= Qt::Key_F35) ? IKeyboardEvent::other
                                                             : IKeyboardEvent::none;
    }
}

IMouseClickEvent::MouseButton buttonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return IMouseClickEvent::button2;
    if (b == Qt::MiddleButton) return IMouseClickEvent::button3;
    return IMouseClickEvent::button1;
}

}  // namespace

// A plain click is sent as down, up, click. A double click is sent as down, up, click, down,
// doubleClick, up: Qt reports the second press as a double click, so the down is added here, and
// m_afterDoubleClick keeps the second release from being a click.
bool EventBridge::mouseEvent(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    IWindow* window = &m_core.self();
    IPoint at = fromQtPoint(me->position().toPoint(), m_core.height());
    auto button = buttonOf(me->button());
    const bool control = me->modifiers().testFlag(Qt::ControlModifier);
    auto send = [&](IMouseClickEvent::MouseAction action) {
        IMouseClickEvent click(window, at, button, action, control);
        return m_core.dispatch(click);
    };
    std::weak_ptr<int> alive = m_core.aliveToken();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressed = true;
            m_afterDoubleClick = false;
            m_pressedAt = me->position().toPoint();
            return send(IMouseClickEvent::down);
        case QEvent::MouseButtonDblClick: {
            m_pressed = true;
            m_afterDoubleClick = true;
            bool handled = send(IMouseClickEvent::down);
            if (alive.expired()) return true;
            return send(IMouseClickEvent::doubleClick) || handled;
        }
        case QEvent::MouseButtonRelease: {
            // Read and reset before sending, because the up handler may destroy this bridge.
            bool wasPressed = m_pressed && !m_afterDoubleClick;
            m_pressed = false;
            m_afterDoubleClick = false;
            bool handled = send(IMouseClickEvent::up);
            // True stops Qt from passing the event on to a widget that may be gone.
            if (alive.expired()) return true;
            QWidget* w = m_core.widget();
            // A press that became a drag is no click: a drag across a display must not
            // also move what a click moves to where the button was let go.
            const QPoint released = me->position().toPoint();
            // The distance is the sum of both axes: with a drag distance of 10, a release 6 right
            // and 5 down of the press counts as a drag.
            const bool dragged =
                (released - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
            if (wasPressed && !dragged && w && w->rect().contains(released))
                handled = send(IMouseClickEvent::click) || handled;
            return handled;
        }
        case QEvent::MouseMove: {
            IMouseEvent move(window, IEvent::mouseMove, at, control);
            return m_core.dispatch(move);
        }
        default:
            return false;
    }
}

bool EventBridge::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_core.widget()) return false;
    IWindow* window = &m_core.self();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return mouseEvent(event);
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            // Keys and mouse events can be taken away from the widget, while focus and resize
            // events below return false so that the widget still does its own work.
            IKeyboardEvent key(window, virtualKeyOf(ke->key()), fromQString(ke->text()));
            return m_core.dispatch(key);
        }
        case QEvent::FocusIn: {
            IControlEvent focus(window, IEvent::gotFocus);
            m_core.dispatch(focus);
            return false;
        }
        case QEvent::FocusOut: {
            IControlEvent focus(window, IEvent::lostFocus);
            m_core.dispatch(focus);
            return false;
        }
        case QEvent::Resize: {
            auto* re = static_cast<QResizeEvent*>(event);
            // Qt gives an invalid old size on a widget's first resize; handlers get a default size
            // instead.
            ISize oldSize = re->oldSize().isValid() ? fromQtSize(re->oldSize()) : ISize();
            IResizeEvent resize(window, oldSize, fromQtSize(re->size()));
            m_core.dispatch(resize);
            return false;
        }
        default:
            return false;
    }
}

// Qt delivers this on the bridge's thread, which the WindowCore constructor makes the GUI thread,
// so handlers of posted events run there.
bool EventBridge::event(QEvent* event) {
    if (event->type() != PostedEvent::kind()) return QObject::event(event);
    auto* posted = static_cast<PostedEvent*>(event);
    m_core.deliver(posted->eventId, posted->parameter1, posted->parameter2);
    return true;
}

WindowCore::WindowCore(IWindow& self, unsigned long windowId, IWindow* parentWindow,
                       IWindow* ownerWindow)
    : id(windowId), parent(parentWindow), owner(ownerWindow), m_self(self) {
    // Comes first, since the thread check below needs an application instance.
    ensureApplication();
    m_bridge = std::make_unique<EventBridge>(*this);
    // The bridge must live on the GUI thread even when a window is built elsewhere.
    if (m_bridge->thread() != QCoreApplication::instance()->thread())
        m_bridge->moveToThread(QCoreApplication::instance()->thread());
}

// The filter goes first, or events sent during the deletion would reach handlers of a
// half-destroyed window. The pointer is null when Qt has already deleted the widget.
WindowCore::~WindowCore() {
    if (m_widget) {
        m_widget->removeEventFilter(m_bridge.get());
        delete m_widget.data();
    }
}

void WindowCore::attachWidget(QWidget* widget) {
    m_widget = widget;
    // Stored as a void pointer made from an IWindow pointer; windowOf casts back to exactly that
    // type, so the two must stay in step.
    widget->setProperty(kWindowProperty, QVariant::fromValue(static_cast<void*>(&m_self)));
    widget->installEventFilter(m_bridge.get());
}

// Null, for no parent or for the desktop, makes the new widget top-level.
QWidget* WindowCore::parentWidgetOf(IWindow* parent) {
    if (!parent || parent == IWindow::desktopWindow()) return nullptr;
    return parent->core().childParent();
}

// Climbs to the nearest marked widget, so an inner part of a composite control leads to the
// control's window.
IWindow* WindowCore::windowOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property(kWindowProperty);
        if (v.isValid()) return static_cast<IWindow*>(v.value<void*>());
    }
    return nullptr;
}

// The height against which a window's own position is turned: the parent widget's, or the screen's
// for a top-level window.
int WindowCore::containerHeight() const {
    if (m_widget && m_widget->parentWidget()) return m_widget->parentWidget()->height();
    return IApplication::current().screenSize().height();
}

// Asks the handlers from the last in the list to the first until one takes the event, then the
// default. It works on a copy because handlers may change the list: with A, B, C, if C removes B,
// A is next, and a handler added meanwhile waits for the next event. True also means the window
// was destroyed, so callers must not touch it on that answer without checking.
bool WindowCore::dispatch(IEvent& event) {
    std::weak_ptr<int> alive = m_alive;
    std::vector<IHandler*> chain(handlers.rbegin(), handlers.rend());
    for (IHandler* handler : chain) {
        // Must precede the search below, which reads a member of this object.
        if (alive.expired()) return true;
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) continue;
        if (handler->isEnabled() && handler->dispatchHandlerEvent(event)) return true;
    }
    if (alive.expired()) return true;
    return m_default ? m_default(event) : false;
}

// Commands get the command event type their handlers expect, other ids a general posted event. The
// result is read from the local event, so it stays readable if a handler destroyed the window.
unsigned long WindowCore::deliver(unsigned long eventId, IEventData p1, IEventData p2) {
    IWindow* window = &m_self;
    if (eventId == IWindow::command || eventId == IWindow::systemCommand) {
        ICommandEvent event(window,
                            eventId == IWindow::command ? IEvent::command : IEvent::systemCommand,
                            eventId, p1, p2);
        dispatch(event);
        return event.result();
    }
    IEvent event(window, IEvent::posted, eventId, p1, p2);
    dispatch(event);
    return event.result();
}

// On the GUI thread the work is done before the call returns; elsewhere it waits in the bridge's
// queue, and Qt drops it if the bridge is destroyed first.
void WindowCore::postToGui(std::function<void()> work) const {
    if (IWindow::isGuiThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_bridge.get(), std::move(work), Qt::QueuedConnection);
}

// Widgets differ in the palette role they paint with, so each colour is set for the window, the
// entry field and the button roles alike.
void applyColors(QWidget* widget, const IColor& background, const IColor& foreground) {
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, toQColor(background));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, toQColor(foreground));
    widget->setPalette(palette);
}

QString mnemonicText(const IString& text) {
    QString s = toQString(text);
    // Ampersands are doubled first, or those made from tildes would be doubled too: "~Save & Exit"
    // becomes "&Save && Exit".
    s.replace("&", "&&");
    s.replace("~", "&");
    return s;
}

}  // namespace kestrune::ui
