#pragma once
// Base of every handler. A window asks its handlers newest first; the first that answers
// true has handled the event and the rest, and the window's default processing, are skipped.

#include <vector>

#include "platform/ui/IEvent.hpp"

class IHandler {
  public:
    IHandler() = default;
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;
    virtual ~IHandler();

    IHandler& handleEventsFor(IWindow* window);
    IHandler& stopHandlingEventsFor(IWindow* window);

    IHandler& enable(bool on = true) {
        m_enabled = on;
        return *this;
    }
    IHandler& disable() { return enable(false); }
    bool isEnabled() const { return m_enabled; }

    // Answers true when the event is handled.
    virtual bool dispatchHandlerEvent(IEvent& event) = 0;

  private:
    friend class IWindow;
    void forgetWindow(IWindow* window);

    std::vector<IWindow*> m_windows;
    bool m_enabled = true;
};
