// The fly text and the fly-over help handler.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace kestrune::ui {

// Watches the mouse entering and leaving the controls of the handled frames.
class FlyOverWatcher : public QObject {
  public:
    // The filter sits on the application object, so it sees the events of every widget, and
    // children added to a frame later need no registration. The single-shot timer gives one
    // showHelpFor for each start.
    explicit FlyOverWatcher(IFlyOverHelpHandler& handler) : m_handler(handler) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_control) m_handler.showHelpFor(m_control);
        });
        qApp->installEventFilter(this);
    }
    ~FlyOverWatcher() override { qApp->removeEventFilter(this); }

    void watch(QWidget* frame) { m_frames.push_back(frame); }
    void setDelay(unsigned long ms) { m_timer.setInterval(int(ms)); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every path returns false, so the filter only observes and the widgets still get their
        // events.
        if (event->type() != QEvent::Enter && event->type() != QEvent::Leave) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !isWatched(widget)) return false;
        IWindow* control = WindowCore::windowOf(widget);
        if (event->type() == QEvent::Enter) {
            // Entering another widget of the same control neither restarts the delay nor hides
            // help already shown.
            if (control == m_control) return false;
            m_control = control;
            // Starting a running timer begins the delay again. With 300 ms, entering one control
            // at 0 and another at 200 shows only the second one's help, at 500.
            m_timer.start();
        } else if (control == m_control && widget == control->core().widget()) {
            // Leaving an inner widget does not end the help; the Leave must come from the
            // control's own widget.
            m_control = nullptr;
            m_timer.stop();
            m_handler.hideHelp();
        }
        return false;
    }

  private:
    bool isWatched(QWidget* widget) const {
        // A QPointer turns null when its frame is destroyed, so dead frames stay in the list and
        // are skipped.
        for (const auto& frame : m_frames)
            if (frame && (widget == frame || frame->isAncestorOf(widget))) return true;
        return false;
    }

    IFlyOverHelpHandler& m_handler;
    std::vector<QPointer<QWidget>> m_frames;
    IWindow* m_control = nullptr;
    QTimer m_timer;
};

}  // namespace kestrune::ui

// The label has no Qt parent and is a window of its own, so showText positions it in screen
// coordinates.
IFlyText::IFlyText(unsigned long id, IWindow* owner) : IWindow(id, desktopWindow(), owner) {
    auto* label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    label->setAutoFillBackground(true);
    label->setContentsMargins(3, 1, 3, 1);
    core().attachWidget(label);
}

IFlyText::~IFlyText() = default;

IFlyText& IFlyText::showText(const IString& text, const IPoint& at) {
    auto* label = static_cast<QLabel*>(core().widget());
    if (text.isEmpty()) {
        label->hide();
        return *this;
    }
    label->setText(kestrune::ui::toQString(text));
    // The size must follow the new text before the label is shown, or it would keep the previous
    // text's size.
    label->adjustSize();
    label->move(at.x(), at.y());
    label->show();
    return *this;
}

IString IFlyText::text() const {
    auto* label = static_cast<QLabel*>(core().widget());
    // Hiding leaves the old text in the label, so visibility decides whether there is a text to
    // report.
    return label->isVisible() ? kestrune::ui::fromQString(label->text()) : IString();
}

IFlyOverHelpHandler::IFlyOverHelpHandler(IFlyText* flyText, IInfoArea* infoArea,
                                         unsigned long initialDelayMs, unsigned long delayMs)
    : m_flyText(flyText),
      m_infoArea(infoArea),
      m_initialDelay(initialDelayMs),
      m_delay(delayMs),
      m_watcher(std::make_unique<kestrune::ui::FlyOverWatcher>(*this)) {
    m_watcher->setDelay(initialDelayMs);
}

// Defined here because destroying the watcher needs the complete FlyOverWatcher type.
IFlyOverHelpHandler::~IFlyOverHelpHandler() = default;

// The offset is added to a window's id to get its string id: window 100 with offset 1000 uses
// string 1100.
IFlyOverHelpHandler& IFlyOverHelpHandler::setFlyTextStringTableOffset(unsigned long offset) {
    m_shortOffset = offset;
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setLongStringTableOffset(unsigned long offset) {
    m_longOffset = offset;
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setDefaultText(const IString& text) {
    m_defaultText = text;
    if (m_infoArea) m_infoArea->setText(text);
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::handleEventsFor(IWindow* frame) {
    if (frame && frame->core().widget()) m_watcher->watch(frame->core().widget());
    return *this;
}

void IFlyOverHelpHandler::showHelpFor(IWindow* control) {
    const IResourceLibrary& strings = IResourceLibrary::current();
    // The nearest window of the control's chain that has a text.
    QWidget* widget = control ? control->core().widget() : nullptr;
    for (; widget; widget = widget->parentWidget()) {
        IWindow* w = kestrune::ui::WindowCore::windowOf(widget);
        // Only the short text decides the match. The long text is later loaded for the same
        // window, without a check of its own.
        if (w && strings.hasString(w->id() + m_shortOffset)) {
            control = w;
            break;
        }
    }
    // Reached with no widget when control is null or no window up the chain has a short text; the
    // info area then returns to its default text.
    if (!widget) return hideHelp();
    if (m_flyText) {
        // Centred under the widget with a gap of 2 pixels: a widget 80 wide and 20 high gives the
        // local point (40, 22), then mapped to the screen.
        QPoint below = widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() + 2));
        m_flyText->showText(strings.loadString(control->id() + m_shortOffset),
                            IPoint(below.x(), below.y()));
    }
    if (m_infoArea) m_infoArea->setText(strings.loadString(control->id() + m_longOffset));
}

void IFlyOverHelpHandler::hideHelp() {
    if (m_flyText) m_flyText->showText("", IPoint());
    if (m_infoArea) m_infoArea->setText(m_defaultText);
}
