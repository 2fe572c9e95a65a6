/*
 * Carries a window's calls over to the Qt widget held by its core, and passes events and
 * notifications on to whoever listens. Changes to visibility, look and geometry are wrapped in
 * postToGui, so they reach the widget on the GUI thread; getters read the core or the widget
 * directly and have a fallback for a window without a widget. Events travel through the core's
 * bridge object, where postEvent leaves them and sendEvent waits for an answer. Windows, handlers
 * and observers hold plain pointers to one another, so whichever goes first must take itself out
 * of the other's list.
 */
#include "platform/ui/IWindow.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QThread>

#include <algorithm>
#include <future>

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IHandler.hpp"
#include "platform/ui/IObserver.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

using kestrune::ui::WindowCore;

namespace {

// The desktop: no widget; its size is the screen's.
class DesktopWindow : public IWindow {
  public:
    // IWindow's constructor is protected, so the desktop needs a class of its own to be created.
    DesktopWindow() : IWindow(1, nullptr, nullptr) {}
};

}  // namespace

// The core starts without a widget; a derived constructor attaches one later. Until then, and for
// good in a window that has none, the methods below take their null branch.
IWindow::IWindow(unsigned long id, IWindow* parent, IWindow* owner)
    : m_core(std::make_unique<WindowCore>(*this, id, parent, owner)) {}

// Tells handlers and observers to drop their pointer to this window while the core, which holds
// both lists, still exists. The loops run over copies, so a callee that edits the list cannot
// upset them.
IWindow::~IWindow() {
    for (IHandler* handler : std::vector<IHandler*>(m_core->handlers)) handler->forgetWindow(this);
    for (IObserver* observer : std::vector<IObserver*>(m_core->observers))
        observer->forgetNotifier(this);
}

unsigned long IWindow::id() const {
    return m_core->id;
}
IWindow* IWindow::parent() const {
    return m_core->parent;
}
IWindow* IWindow::owner() const {
    return m_core->owner;
}
IWindow& IWindow::setOwner(IWindow* owner) {
    m_core->owner = owner;
    return *this;
}

IWindow* IWindow::desktopWindow() {
    static DesktopWindow* desktop = new DesktopWindow;  // never destroyed: windows outlive main
    return desktop;
}

IWindow& IWindow::show(bool visible) {
    postToGui([this, visible] {
        if (QWidget* w = m_core->widget()) w->setVisible(visible);
    });
    return *this;
}

// Reports the window's own show state, not whether it can be seen: a shown child of a hidden
// parent still counts as visible.
bool IWindow::isVisible() const {
    QWidget* w = m_core->widget();
    return w && !w->isHidden();
}

IWindow& IWindow::enable(bool on) {
    postToGui([this, on] {
        if (QWidget* w = m_core->widget()) w->setEnabled(on);
    });
    return *this;
}

// Qt also reports a widget as disabled when a parent is disabled, so this can be false without a
// call to disable() here.
bool IWindow::isEnabled() const {
    QWidget* w = m_core->widget();
    return w ? w->isEnabled() : true;
}

IWindow& IWindow::setFocus() {
    if (QWidget* w = m_core->widget()) w->setFocus(Qt::OtherFocusReason);
    return *this;
}

bool IWindow::hasFocus() const {
    QWidget* w = m_core->widget();
    return w && w->hasFocus();
}

IWindow& IWindow::setBackgroundColor(const IColor& color) {
    postToGui([this, color] {
        // Stored inside the posted work, so the field changes in step with the widget. After a
        // call from another thread, backgroundColor() gives the new colour once that work has run.
        m_core->background = color;
        if (QWidget* w = m_core->widget()) {
            // A label paints no background of its own: one given it is meant to be seen.
            if (qobject_cast<QLabel*>(w)) w->setAutoFillBackground(true);
            kestrune::ui::applyColors(w, m_core->background, m_core->foreground);
            w->update();
        }
    });
    return *this;
}

IColor IWindow::backgroundColor() const {
    return m_core->background;
}

IWindow& IWindow::setForegroundColor(const IColor& color) {
    postToGui([this, color] {
        m_core->foreground = color;
        if (QWidget* w = m_core->widget()) {
            kestrune::ui::applyColors(w, m_core->background, m_core->foreground);
            w->update();
        }
    });
    return *this;
}

IColor IWindow::foregroundColor() const {
    return m_core->foreground;
}

IWindow& IWindow::setFont(const IFont& font) {
    postToGui([this, font] {
        m_core->font = font;
        if (QWidget* w = m_core->widget()) w->setFont(kestrune::ui::toQFont(font));
    });
    return *this;
}

// Looks for a font set on this window, then on each parent in turn, and ends with a fixed default.
// A button without a font in a frame set to 12 points therefore answers with the frame's font.
IFont IWindow::font() const {
    for (const IWindow* w = this; w; w = w->parent())
        if (w->m_core->font) return *w->m_core->font;
    return IFont("WarpSans", 9);
}

IWindow& IWindow::refresh() {
    postToGui([this] {
        if (QWidget* w = m_core->widget()) w->update();
    });
    return *this;
}

IWindow& IWindow::refresh(const IRectangle& area) {
    postToGui([this, area] {
        // The area is in this window's own coordinates, so it is flipped with the widget's height;
        // moveSizeTo flips with the container's height instead.
        if (QWidget* w = m_core->widget()) w->update(kestrune::ui::toQtRect(area, w->height()));
    });
    return *this;
}

IWindow& IWindow::moveSizeTo(const IRectangle& rect) {
    postToGui([this, rect] {
        if (QWidget* w = m_core->widget())
            w->setGeometry(kestrune::ui::toQtRect(rect, m_core->containerHeight()));
    });
    return *this;
}

IWindow& IWindow::moveTo(const IPoint& bottomLeft) {
    return moveSizeTo(IRectangle(bottomLeft, size()));
}

IWindow& IWindow::sizeTo(const ISize& newSize) {
    // Keeps the bottom left corner where it is, as the original does.
    return moveSizeTo(IRectangle(position(), newSize));
}

// Qt counts y down from the top, so the container's height is needed to turn it round. In a
// container 100 high, a widget with Qt top 10 and height 20 has its bottom at 100 - 10 - 20 = 70
// and its top at 90. A window without a widget gives an empty rectangle, except the desktop, which
// gives the screen.
IRectangle IWindow::rect() const {
    if (this == desktopWindow()) return IRectangle(IPoint(), IApplication::current().screenSize());
    QWidget* w = m_core->widget();
    return w ? kestrune::ui::fromQtRect(w->geometry(), m_core->containerHeight()) : IRectangle();
}

ISize IWindow::size() const {
    return rect().size();
}

IWindow& IWindow::setMinimumSize(const ISize& size) {
    postToGui([this, size] {
        // Kept in the core as well, so minimumSize() has an answer for a window without a widget.
        m_core->minimumSize = size;
        if (QWidget* w = m_core->widget()) w->setMinimumSize(kestrune::ui::toQtSize(size));
    });
    return *this;
}

ISize IWindow::minimumSize() const {
    return m_core->minimumSize;
}

const IWindow& IWindow::postEvent(unsigned long eventId, IEventData parameter1,
                                  IEventData parameter2) const {
    // QCoreApplication::postEvent is thread-safe and keeps the order per receiver.
    QCoreApplication::postEvent(m_core->bridge(),
                                new kestrune::ui::PostedEvent(eventId, parameter1, parameter2));
    return *this;
}

unsigned long IWindow::sendEvent(unsigned long eventId, IEventData parameter1,
                                 IEventData parameter2) {
    // On the GUI thread the handlers must run directly: queueing the call and then waiting would
    // block the very thread that has to carry it out.
    if (isGuiThread()) return m_core->deliver(eventId, parameter1, parameter2);
    // The wait is a std::future rather than Qt's blocking call, so that the hand-over of
    // the result is visible to the thread sanitizer too.
    std::promise<unsigned long> answer;
    std::future<unsigned long> result = answer.get_future();
    // The lambda may capture locals by reference because this function stays in result.get() until
    // the answer is set. The call is queued to the same bridge object as postEvent uses, so events
    // posted earlier from this thread are delivered first.
    QMetaObject::invokeMethod(
        m_core->bridge(),
        [&] { answer.set_value(m_core->deliver(eventId, parameter1, parameter2)); },
        Qt::QueuedConnection);
    return result.get();
}

// Sends a key press without a matching release. Letters of either case give the same key code, so
// 'c' and 'C' both become Qt::Key_A + 2, and the text carries the case. Other characters, such as
// a comma, go out as Qt::Key_unknown with their text. Qt takes over the posted event and deletes
// it.
const IWindow& IWindow::postCharacter(char character) const {
    QWidget* w = m_core->widget();
    if (!w) return *this;
    int key = Qt::Key_unknown;
    if (character >= 'a' && character <= 'z')
        key = Qt::Key_A + (character - 'a');
    else if (character >= 'A' && character <= 'Z')
        key = Qt::Key_A + (character - 'A');
    else if (character >= '0' && character <= '9')
        key = Qt::Key_0 + (character - '0');
    QCoreApplication::postEvent(
        w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(character))));
    return *this;
}

IWindow& IWindow::enableNotification(bool on) {
    m_core->notificationEnabled = on;
    return *this;
}

bool IWindow::isNotificationEnabled() const {
    return m_core->notificationEnabled;
}

// Observers may add or remove observers, or destroy this window, while they are being told, so the
// loop runs over a copy and checks before each call. With A, B and C listed, if A removes B, then
// B is skipped and C is still told. One added meanwhile waits for the next notification.
IWindow& IWindow::notifyObservers(const INotificationEvent& event) {
    if (!m_core->notificationEnabled) return *this;
    std::weak_ptr<int> alive = m_core->aliveToken();
    for (IObserver* observer : std::vector<IObserver*>(m_core->observers)) {
        // Must come before m_core is touched again: once the window is gone, so is the list.
        if (alive.expired()) break;
        auto& list = m_core->observers;
        if (std::find(list.begin(), list.end(), observer) != list.end())
            observer->dispatchNotificationEvent(event);
    }
    return *this;
}

IWindow& IWindow::notifyObservers(const IString& notificationId, IEventData data) {
    return notifyObservers(INotificationEvent(notificationId, this, data));
}

// Answers false while no Qt application object exists, whichever thread asks.
bool IWindow::isGuiThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void IWindow::postToGui(std::function<void()> work) const {
    m_core->postToGui(std::move(work));
}

bool IWindow::saveImage(const IString& path) const {
    QWidget* w = m_core->widget();
    if (!w) return false;
    // A window that was never shown may not have its style and font applied yet; this does so
    // before the picture is taken.
    if (!w->testAttribute(Qt::WA_WState_Polished)) w->ensurePolished();
    return w->grab().save(kestrune::ui::toQString(path), "PNG");
}

bool IWindow::dispatch(IEvent& event) {
    return m_core->dispatch(event);
}

void IWindow::addHandler(IHandler* handler) {
    m_core->handlers.push_back(handler);
}

// Clears both sides of the link, so the handler does not keep a pointer to a window that no longer
// calls it.
void IWindow::removeHandler(IHandler* handler) {
    auto& list = m_core->handlers;
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
    handler->forgetWindow(this);
}

void IWindow::addObserver(IObserver* observer) {
    m_core->observers.push_back(observer);
}

// Edits the window's list alone; IObserver looks after its own list of notifiers, and its
// destructor calls this while walking a copy of that list.
void IWindow::removeObserver(IObserver* observer) {
    auto& list = m_core->observers;
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

// IObserver lives here beside the observer list it edits.
IObserver::~IObserver() {
    for (IWindow* notifier : std::vector<IWindow*>(m_notifiers)) notifier->removeObserver(this);
}

// Enters the link on both sides, and once per window: asking twice for the same window does not
// make a notification arrive twice.
IObserver& IObserver::handleNotificationsFor(IWindow& notifier) {
    if (std::find(m_notifiers.begin(), m_notifiers.end(), &notifier) == m_notifiers.end()) {
        m_notifiers.push_back(&notifier);
        notifier.addObserver(this);
    }
    return *this;
}

// Does nothing harmful for a window that was not being observed, as both removals then find no
// entry.
IObserver& IObserver::stopHandlingNotificationsFor(IWindow& notifier) {
    forgetNotifier(&notifier);
    notifier.removeObserver(this);
    return *this;
}

void IObserver::forgetNotifier(IWindow* notifier) {
    m_notifiers.erase(std::remove(m_notifiers.begin(), m_notifiers.end(), notifier),
                      m_notifiers.end());
}
