#pragma once
// The pop-up menu request of a container in icon view: the second mouse button let go
// over an object (object() is it) or over empty space (none). The handler makes and shows
// the menu. GUI thread.

#include "platform/ui/IHandler.hpp"
#include "platform/ui/IPoint.hpp"

class IContainerControl;
class IContainerObject;

class ICnrMenuEvent : public IEvent {
  public:
    static constexpr unsigned long eventId = 0x7F14;
    ICnrMenuEvent(IWindow* container, IContainerObject* object, const IPoint& at)
        : IEvent(container, posted, eventId), m_object(object), m_at(at) {}
    IContainerControl& container() const;
    IContainerObject* object() const { return m_object; }
    // Where the pointer was, in the container's coordinates.
    const IPoint& mousePosition() const { return m_at; }

  private:
    IContainerObject* m_object;
    IPoint m_at;
};

class ICnrMenuHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool makePopUpMenu(ICnrMenuEvent& event) { return false; }
};
