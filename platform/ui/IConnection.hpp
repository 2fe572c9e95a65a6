#pragma once
// The small objects that wire a control's notification to a member function of a window.
// The action runs in a guard that drops the IException family (the window keeps its state);
// any other exception passes on.

#include <functional>

#include "platform/base/IException.hpp"
#include "platform/ui/IObserver.hpp"

// Runs the action; answers false when it ended in an IException, which is dropped.
inline bool runGuarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const IException&) {
        return false;
    }
}

class IConnection : public IObserver {
  public:
    using Action = std::function<void(const INotificationEvent&)>;

    IConnection(const IString& notificationId, Action action)
        : m_id(notificationId), m_action(std::move(action)) {}
    IConnection(const IString& notificationId, std::function<void()> action)
        : m_id(notificationId),
          m_action([a = std::move(action)](const INotificationEvent&) { a(); }) {}
    template <class T>
    IConnection(const IString& notificationId, T* target, void (T::*member)())
        : IConnection(notificationId,
                      std::function<void()>([target, member] { (target->*member)(); })) {}

    const IString& notificationId() const { return m_id; }

    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
        if (event.notificationId() == m_id) runGuarded([&] { m_action(event); });
        return *this;
    }

  private:
    IString m_id;
    Action m_action;
};
