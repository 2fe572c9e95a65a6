/*
 * Builds top-level frames from a Qt widget whose vertical layout stacks tool bars, client and
 * status lines. A close by the window manager is turned into a system command event that passes
 * the handlers first; the default processing then calls close(). showModally runs a nested event
 * loop that dismiss ends, with the result handed over in m_result, and closing a modal frame is a
 * dismissal with 0. Other frames are hidden, deleted later if auto-delete is on, and may end the
 * application when nothing visible is left.
 */
#include "platform/ui/IFrameWindow.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

// The offscreen platform activates every window it shows, whatever the widget asks: this
// hands the activity back to the window that had it, once, when that activation comes.
class ActivityKeeper : public QObject {
  public:
    // Being a child of the shown window, the keeper is destroyed with it if the activation never
    // comes.
    ActivityKeeper(QWidget* shown, QWidget* active) : QObject(shown), m_active(active) {
        shown->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate) return false;
        // The remembered window may have been destroyed or hidden meanwhile; the QPointer reads
        // null once it is destroyed.
        if (m_active && m_active->isVisible()) {
            m_active->activateWindow();
            QApplication::setActiveWindow(m_active);
        }
        // Deletion waits for the event loop, because this object's own filter is still running.
        // Returning false lets the activation reach the widget as usual.
        deleteLater();
        return false;
    }

  private:
    QPointer<QWidget> m_active;
};

// How many modal loops are running, one inside another. GUI thread only.
int modalDepth = 0;
IFrameWindow::ModalAnswerer& modalAnswerer() {
    static IFrameWindow::ModalAnswerer answerer;
    return answerer;
}

class FrameWidget : public QWidget {
  public:
    FrameWidget(QWidget* parent, std::function<void()> onClose)
        : QWidget(parent, Qt::Window), m_onClose(std::move(onClose)) {}

  protected:
    // The stand-in decides; Qt never closes the frame by itself.
    void closeEvent(QCloseEvent* event) override {
        // Qt would hide the window if the event stayed accepted. It is ignored before the
        // callback, which runs handlers that can do anything to the frame.
        event->ignore();
        m_onClose();
    }

  private:
    std::function<void()> m_onClose;
};

}  // namespace

const IFrameWindow::Style IFrameWindow::noStyle(0);
const IFrameWindow::Style IFrameWindow::titleBar(0x0001);
const IFrameWindow::Style IFrameWindow::systemMenu(0x0002);
const IFrameWindow::Style IFrameWindow::minimizeButton(0x0004);
const IFrameWindow::Style IFrameWindow::maximizeButton(0x0008);
const IFrameWindow::Style IFrameWindow::sizingBorder(0x0010);
const IFrameWindow::Style IFrameWindow::dialogBorder(0x0020);
const IFrameWindow::Style IFrameWindow::border(0x0040);
const IFrameWindow::Style IFrameWindow::visible(0x0080);
const IFrameWindow::Style IFrameWindow::windowList(0x0100);
const IFrameWindow::Style IFrameWindow::shellPosition(0x0200);
const IFrameWindow::Style IFrameWindow::dialogBackground(0x0400);

// The visible bit is left out, so a frame with the default style stays hidden until it is shown.
IFrameWindow::Style IFrameWindow::defaultStyle() {
    return titleBar | systemMenu | minimizeButton | maximizeButton | sizingBorder | windowList |
           shellPosition;
}

// A null parent is stored as the desktop, which close() relies on when it compares parent() with
// desktopWindow().
IFrameWindow::IFrameWindow(unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& rect, const Style& style, const char* title)
    : IWindow(id, parent ? parent : desktopWindow(), owner), m_style(style) {
    auto* widget = new FrameWidget(kestrune::ui::WindowCore::parentWidgetOf(parent),
                                   [this] { closeFromSystemMenu(); });
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // CustomizeWindowHint switches off Qt's default decorations, so that only the ones the style
    // asks for are added below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (style.has(titleBar)) flags |= Qt::WindowTitleHint;
    if (style.has(systemMenu)) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.has(minimizeButton)) flags |= Qt::WindowMinimizeButtonHint;
    if (style.has(maximizeButton)) flags |= Qt::WindowMaximizeButtonHint;
    widget->setWindowFlags(flags);
    // setTitle and show reach the widget through core(), so it must be attached before them.
    core().attachWidget(widget);
    if (title) setTitle(title);
    if (!rect.isEmpty()) moveSizeTo(rect);
    // Posted system commands (the close) take the same road as the window manager's close.
    core().setDefaultProcessing([this](IEvent& event) {
        // The type is tested before the cast, which checks nothing itself. Other events are left
        // unprocessed by returning false.
        if (event.type() == IEvent::systemCommand &&
            static_cast<ICommandEvent&>(event).commandId() == ICommandHandler::closeCommandId) {
            close();
            return true;
        }
        return false;
    });
    // During construction this calls the show of this class, even if a derived class overrides it.
    if (style.has(visible)) show();
}

IFrameWindow::~IFrameWindow() {
    m_deleting = true;
    // A frame destroyed while modal has to end its loop, or showModally would not return.
    if (m_loop) static_cast<QEventLoop*>(m_loop)->exit(0);
}

IFrameWindow& IFrameWindow::setTitle(const IString& title) {
    postToGui([this, title] {
        if (QWidget* w = core().widget()) w->setWindowTitle(kestrune::ui::toQString(title));
    });
    return *this;
}

IString IFrameWindow::title() const {
    QWidget* w = core().widget();
    return w ? kestrune::ui::fromQString(w->windowTitle()) : IString();
}

IFrameWindow& IFrameWindow::setClient(IWindow* client) {
    QWidget* frame = core().widget();
    if (!frame) return *this;
    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    // The former client only leaves the layout; neither its object nor its widget is deleted here.
    if (m_client && m_client->core().widget()) layout->removeWidget(m_client->core().widget());
    m_client = client;
    if (client && client->core().widget()) {
        QWidget* w = client->core().widget();
        if (w->parentWidget() != frame) w->setParent(frame);
        // After two tool bars at 0 and 1 the client goes to index 2, ahead of any status lines
        // already added. Its stretch of 1 takes the spare height, as extensions have 0. The show
        // that follows is needed because setParent hides a widget.
        layout->insertWidget(m_extensionsAbove, w, 1);
        w->show();
    }
    return *this;
}

IFrameWindow& IFrameWindow::setMenuBar(IWindow* menuBar) {
    QWidget* frame = core().widget();
    // The layout keeps its menu bar apart from its indexed items, so m_extensionsAbove is not
    // affected.
    if (frame && menuBar && menuBar->core().widget())
        frame->layout()->setMenuBar(menuBar->core().widget());
    return *this;
}

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location location) {
    QWidget* frame = core().widget();
    if (!frame || !extension || !extension->core().widget()) return *this;
    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    QWidget* w = extension->core().widget();
    if (w->parentWidget() != frame) w->setParent(frame);
    // With one tool bar and the client at index 1, a second tool bar is inserted at 1 and moves
    // the client to 2. Status lines are appended at the end.
    if (location == aboveClient)
        layout->insertWidget(m_extensionsAbove++, w, 0);
    else
        layout->addWidget(w, 0);
    w->show();
    return *this;
}

void IFrameWindow::setModalTestAnswerer(ModalAnswerer answerer) {
    modalAnswerer() = std::move(answerer);
}

IWindow& IFrameWindow::show(bool visible) {
    QWidget* w = core().widget();
    // Qt sets WA_Resized once a widget has been given a size; a frame without one is fitted to its
    // contents first.
    if (visible && w && !w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    IWindow::show(visible);
    // The offscreen platform used by the tests cannot raise windows.
    if (visible && w && isGuiThread() && QGuiApplication::platformName() != "offscreen") w->raise();
    return *this;
}

IFrameWindow& IFrameWindow::showWithoutActivating() {
    postToGui([this] {
        QWidget* w = core().widget();
        if (!w) return;
        // On a frame already shown, a keeper would wait for some later, wanted activation and undo
        // it.
        if (w->isVisible()) return;
        QWidget* active = QApplication::activeWindow();
        if (active && QGuiApplication::platformName() == "offscreen") new ActivityKeeper(w, active);
        // Set only around this one show, so that later ones activate the frame normally.
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
    });
    return *this;
}

bool IFrameWindow::isActive() const {
    QWidget* w = core().widget();
    return w && w->isVisible() && w->isActiveWindow();
}

IFrameWindow& IFrameWindow::activate() {
    QWidget* w = core().widget();
    if (!w || !w->isVisible()) return *this;
    w->activateWindow();
    // The offscreen platform has no window manager to carry the request out.
    QApplication::setActiveWindow(w);
    return *this;
}

unsigned long IFrameWindow::showModally() {
    QWidget* w = core().widget();
    if (!w) return 0;
    // m_modal is set during the call, so isModal() is true and close() becomes a dismissal. The
    // returned value replaces whatever dismiss stored.
    if (modalAnswerer()) {
        m_modal = true;
        m_result = modalAnswerer()(*this);
        m_modal = false;
        return m_result;
    }
    QEventLoop loop;
    m_loop = &loop;
    m_modal = true;
    m_result = 0;
    // While the count is above 0, close() does not end the application, even if no other window is
    // visible.
    ++modalDepth;
    w->setWindowModality(Qt::ApplicationModal);
    // Handlers run by the loop may delete this frame. The token is taken beforehand and kept on
    // the stack, so it can be checked without touching a member.
    std::weak_ptr<int> alive = core().aliveToken();
    show();
    loop.exec();
    // The object is gone: only the global count is put right, and the result is lost, hence 0.
    if (alive.expired()) {
        --modalDepth;
        return 0;
    }
    --modalDepth;
    m_loop = nullptr;
    m_modal = false;
    w->setWindowModality(Qt::NonModal);
    return m_result;
}

// exit() only asks the loop to stop; showModally goes on after the calling handler has returned.
// Without a loop this just stores the result and hides the frame.
IFrameWindow& IFrameWindow::dismiss(unsigned long result) {
    m_result = result;
    hide();
    if (m_loop) static_cast<QEventLoop*>(m_loop)->exit(0);
    return *this;
}

void IFrameWindow::closeFromSystemMenu() {
    // The close id sits in the low word of the first parameter, where commandId() reads it.
    ICommandEvent event(this, IEvent::systemCommand, IWindow::systemCommand,
                        IEventData(ICommandHandler::closeCommandId));
    std::weak_ptr<int> alive = core().aliveToken();
    // A handler that answers true refuses the close; without one the default closes.
    dispatch(event);
    (void)alive;
}

IFrameWindow& IFrameWindow::close() {
    // Returning here skips auto-delete, so showModally can still use its members once the loop
    // ends.
    if (m_modal) return dismiss(0);
    hide();
    if (m_autoDelete && !m_deleting) {
        // Set at once, so that a second close before the timer fires does not queue another
        // delete.
        m_deleting = true;
        std::weak_ptr<int> alive = core().aliveToken();
        // Deleted later: close is often called from a handler of this very frame.
        QTimer::singleShot(0, QCoreApplication::instance(), [this, alive] {
            // The frame may have been destroyed by other code before the timer fires; the token
            // prevents a second delete.
            if (!alive.expired()) delete this;
        });
    }
    // The frame was hidden above, so it does not keep the application alive itself. Any other
    // visible top-level Qt widget does, whether or not it is a frame.
    if (parent() == desktopWindow() && modalDepth == 0) {
        bool anyShown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) anyShown = true;
        if (!anyShown) IApplication::current().exit(0);
    }
    return *this;
}
