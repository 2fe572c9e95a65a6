#pragma once
// Control events for handlers: a select (the user clicked a check box or radio button, or a
// list box's selection changed) and an enter (the user opened a list box row). A control
// sends each first to its own handlers and then, when none handled it, to its owner's, so
// one handler on a canvas may serve all its controls: event.window() is the control. The
// control's notifications (IButton::buttonClickId, IListBox::selectId ...) follow. GUI thread.

#include "platform/ui/IFocusHandler.hpp"

class ISelectHandler : public IHandler {
  public:
    static constexpr unsigned long selectEventId = 0x7F21;
    static constexpr unsigned long enterEventId = 0x7F22;
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool selected(IControlEvent& event) { return false; }
    virtual bool enter(IControlEvent& event) { return false; }
};
