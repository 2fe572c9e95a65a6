#pragma once
// Dragging an object inside a container in icon view: button 1 pressed on the object,
// moved and let go. Ctrl held at the drop makes it a copy, else a move. The handlers are
// asked whether the drop may happen (dragOver; refuse() says no) as the pointer moves,
// for the pointer's shape, and at the drop; then they carry it out (drop). A move no
// handler carries out moves the icon by the drag's offset; a copy no handler carries out
// does nothing. GUI thread.

#include "platform/ui/IHandler.hpp"
#include "platform/ui/IPoint.hpp"

class IContainerControl;
class IContainerObject;

class ICnrDragEvent : public IEvent {
  public:
    enum Phase { over, drop };
    static constexpr unsigned long eventId = 0x7F15;
    ICnrDragEvent(IWindow* container, Phase phase, IContainerObject* object, const IPoint& from,
                  const IPoint& at, bool copy)
        : IEvent(container, posted, eventId),
          m_phase(phase),
          m_object(object),
          m_from(from),
          m_at(at),
          m_copy(copy) {}
    IContainerControl& container() const;
    Phase phase() const { return m_phase; }
    IContainerObject* object() const { return m_object; }
    // Where the object was grabbed and where it is dropped, in the container's coordinates.
    const IPoint& grabPosition() const { return m_from; }
    const IPoint& dropPosition() const { return m_at; }
    bool isCopy() const { return m_copy; }
    void refuse() { m_refused = true; }
    bool isRefused() const { return m_refused; }

  private:
    Phase m_phase;
    IContainerObject* m_object;
    IPoint m_from, m_at;
    bool m_copy;
    bool m_refused = false;
};

class ICnrDragHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    // Refuse the event when the drop may not happen here.
    virtual bool dragOver(ICnrDragEvent& event) { return false; }
    // True when the handler carried the drop out.
    virtual bool drop(ICnrDragEvent& event) { return false; }
};
