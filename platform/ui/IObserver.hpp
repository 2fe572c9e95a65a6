#pragma once
// Notifications: a window announces a change by an id ("IButton::buttonClick") and every
// observer attached to it hears of it, in the order they were attached.

#include <vector>

#include "platform/base/IString.hpp"
#include "platform/ui/IEvent.hpp"

class INotificationEvent {
  public:
    INotificationEvent(const IString& id, IWindow* notifier, IEventData data = {})
        : m_id(id), m_notifier(notifier), m_data(data) {}
    const IString& notificationId() const { return m_id; }
    IWindow* notifier() const { return m_notifier; }
    IEventData eventData() const { return m_data; }

  private:
    IString m_id;
    IWindow* m_notifier;
    IEventData m_data;
};

class IObserver {
  public:
    IObserver() = default;
    IObserver(const IObserver&) = delete;
    IObserver& operator=(const IObserver&) = delete;
    virtual ~IObserver();

    IObserver& handleNotificationsFor(IWindow& notifier);
    IObserver& stopHandlingNotificationsFor(IWindow& notifier);

    virtual IObserver& dispatchNotificationEvent(const INotificationEvent& event) = 0;

  private:
    friend class IWindow;
    void forgetNotifier(IWindow* notifier);
    std::vector<IWindow*> m_notifiers;
};
