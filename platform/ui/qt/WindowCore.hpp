#pragma once
// The Qt side of one IWindow: its widget (may be none), the bridge object that turns Qt
// events into the stand-in's events, the handler chain and the observers.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/IWindow.hpp"

class IMouseClickEvent;

namespace kestrune::ui {

class WindowCore;

// Lives on the GUI thread; receives the posted events and filters the widget's events.
class EventBridge : public QObject {
  public:
    explicit EventBridge(WindowCore& core) : m_core(core) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    bool mouseEvent(QEvent* event);
    WindowCore& m_core;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
    QPoint m_pressedAt;
};

class PostedEvent : public QEvent {
  public:
    static QEvent::Type kind();
    PostedEvent(unsigned long id, IEventData p1, IEventData p2)
        : QEvent(kind()), eventId(id), parameter1(p1), parameter2(p2) {}
    unsigned long eventId;
    IEventData parameter1;
    IEventData parameter2;
};

class WindowCore {
  public:
    WindowCore(IWindow& self, unsigned long id, IWindow* parent, IWindow* owner);
    ~WindowCore();

    IWindow& self() { return m_self; }
    QWidget* widget() const { return m_widget.data(); }
    // Takes the widget; its events go through the handler chain from now on.
    void attachWidget(QWidget* widget);
    // The Qt widget that children of this window go into (the frame's content area).
    QWidget* childParent() const { return m_childParent ? m_childParent.data() : m_widget.data(); }
    void setChildParent(QWidget* widget) { m_childParent = widget; }
    static QWidget* parentWidgetOf(IWindow* parent);
    // The window of the widget or of its nearest ancestor that has one.
    static IWindow* windowOf(const QWidget* widget);
    static constexpr const char* kWindowProperty = "kestruneWindow";

    // Height of the window that this window's rectangle is relative to.
    int containerHeight() const;
    int height() const { return m_widget ? m_widget->height() : 0; }

    bool dispatch(IEvent& event);
    unsigned long deliver(unsigned long eventId, IEventData p1, IEventData p2);
    // Runs when no handler took an event (a frame closes on the system close command).
    void setDefaultProcessing(std::function<bool(IEvent&)> fn) { m_default = std::move(fn); }
    void postToGui(std::function<void()> work) const;
    std::weak_ptr<int> aliveToken() const { return m_alive; }
    QObject* bridge() const { return m_bridge.get(); }

    // State kept beside the widget.
    unsigned long id;
    IWindow* parent;
    IWindow* owner;
    std::vector<IHandler*> handlers;
    std::vector<IObserver*> observers;
    bool notificationEnabled = true;
    IColor background = IColor::white;
    IColor foreground = IColor::black;
    std::optional<IFont> font;
    ISize minimumSize;

  private:
    IWindow& m_self;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_childParent;
    std::unique_ptr<EventBridge> m_bridge;
    std::function<bool(IEvent&)> m_default;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Applies the core's colours to a widget through its palette.
void applyColors(QWidget* widget, const IColor& background, const IColor& foreground);

}  // namespace kestrune::ui
