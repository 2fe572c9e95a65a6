#pragma once
// Base of every window of the stand-in. A window wraps one Qt widget (none for the desktop
// and object windows); the Qt side lives in platform/ui/qt and never shows in this header.
// Geometry is the original's: origin bottom left of the parent, right and top exclusive.
//
// Threads: postEvent, postToGui and the setters marked "any thread" may be called from any
// thread; they are carried out on the GUI thread, in the order they were posted, without
// blocking the caller. Everything else belongs to the GUI thread.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/IString.hpp"
#include "platform/ui/IColor.hpp"
#include "platform/ui/IEvent.hpp"
#include "platform/ui/IFont.hpp"
#include "platform/ui/IRectangle.hpp"

class IHandler;
class IObserver;
class INotificationEvent;
namespace kestrune::ui {
class WindowCore;
}

class IWindow {
  public:
    // Event ids of posted and sent events; any other id reaches the handlers as a plain event.
    enum EventId : unsigned long { command = 0x0020, systemCommand = 0x0021 };

    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;
    virtual ~IWindow();

    // Identity.
    unsigned long id() const;
    IWindow* parent() const;
    IWindow* owner() const;
    IWindow& setOwner(IWindow* owner);
    static IWindow* desktopWindow();

    // Visibility, enabling and focus (setters: any thread).
    virtual IWindow& show(bool visible = true);
    IWindow& hide() { return show(false); }
    bool isVisible() const;
    IWindow& enable(bool on = true);
    IWindow& disable() { return enable(false); }
    bool isEnabled() const;
    IWindow& setFocus();
    bool hasFocus() const;

    // Look (setters: any thread).
    IWindow& setBackgroundColor(const IColor& color);
    IColor backgroundColor() const;
    IWindow& setForegroundColor(const IColor& color);
    IColor foregroundColor() const;
    IWindow& setFont(const IFont& font);
    IFont font() const;
    IWindow& refresh();
    IWindow& refresh(const IRectangle& area);

    // Geometry in the parent's coordinates (setters: any thread).
    IWindow& moveSizeTo(const IRectangle& rect);
    IWindow& moveTo(const IPoint& bottomLeft);
    IWindow& sizeTo(const ISize& size);
    IRectangle rect() const;
    IPoint position() const { return rect().bottomLeft(); }
    ISize size() const;
    IWindow& setMinimumSize(const ISize& size);
    ISize minimumSize() const;

    // Events: posted ones arrive later on the GUI thread in order; a send waits for the
    // handlers' answer (from another thread it blocks until the GUI thread has run them).
    const IWindow& postEvent(unsigned long eventId, IEventData parameter1 = {},
                             IEventData parameter2 = {}) const;
    unsigned long sendEvent(unsigned long eventId, IEventData parameter1 = {},
                            IEventData parameter2 = {});
    // Posts a key press that produces the character, as if it were typed.
    const IWindow& postCharacter(char character) const;

    // Notifications.
    IWindow& enableNotification(bool on = true);
    IWindow& disableNotification() { return enableNotification(false); }
    bool isNotificationEnabled() const;
    IWindow& notifyObservers(const INotificationEvent& event);
    IWindow& notifyObservers(const IString& notificationId, IEventData data = {});

    // Runs the function on the GUI thread: at once when called there, else posted.
    static bool isGuiThread();
    void postToGui(std::function<void()> work) const;

    // Saves a picture of the window as PNG; false when it cannot.
    bool saveImage(const IString& path) const;
    // The rest of the stand-in reaches the Qt side through this.
    kestrune::ui::WindowCore& core() const { return *m_core; }

  protected:
    IWindow(unsigned long id, IWindow* parent, IWindow* owner);
    // Runs the handlers, newest first; true when one handled the event.
    bool dispatch(IEvent& event);

  private:
    friend class IHandler;
    friend class IObserver;
    friend class kestrune::ui::WindowCore;
    void addHandler(IHandler* handler);
    void removeHandler(IHandler* handler);
    void addObserver(IObserver* observer);
    void removeObserver(IObserver* observer);

    std::unique_ptr<kestrune::ui::WindowCore> m_core;
};
