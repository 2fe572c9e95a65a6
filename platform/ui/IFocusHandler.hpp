#pragma once
// A control gaining or losing the input focus.

#include "platform/ui/IHandler.hpp"

class IControlEvent : public IEvent {
  public:
    using IEvent::IEvent;
};

class IFocusHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool gotFocus(IControlEvent& event) { return false; }
    virtual bool lostFocus(IControlEvent& event) { return false; }
};
