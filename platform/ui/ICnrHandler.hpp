#pragma once
// Handlers of a container's events. The enter event comes when the user opens a record by
// Enter or a double click; when no handler takes it, the record's own open action runs.
// The end-edit event comes when an in-place edit ends, after a committed text was stored
// into the record (wasCancelled tells an edit left by Esc). GUI thread.

#include "platform/base/IString.hpp"
#include "platform/ui/IHandler.hpp"

class IContainerControl;
class IContainerObject;
class IContainerColumn;

class ICnrEnterEvent : public IEvent {
  public:
    static constexpr unsigned long eventId = 0x7F11;
    ICnrEnterEvent(IWindow* container, IContainerObject* object)
        : IEvent(container, posted, eventId), m_object(object) {}
    IContainerControl& container() const;
    IContainerObject* object() const { return m_object; }

  private:
    IContainerObject* m_object;
};

class ICnrEndEditEvent : public IEvent {
  public:
    static constexpr unsigned long eventId = 0x7F12;
    ICnrEndEditEvent(IWindow* container, IContainerObject* object, IContainerColumn* column,
                     bool cancelled)
        : IEvent(container, posted, eventId),
          m_object(object),
          m_column(column),
          m_cancelled(cancelled) {}
    IContainerControl& container() const;
    IContainerObject* object() const { return m_object; }
    IContainerColumn* column() const { return m_column; }
    bool wasCancelled() const { return m_cancelled; }

  private:
    IContainerObject* m_object;
    IContainerColumn* m_column;
    bool m_cancelled;
};

class ICnrHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool enter(ICnrEnterEvent& event) { return false; }
};

class ICnrEditHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool endEdit(ICnrEndEditEvent& event) { return false; }
};
