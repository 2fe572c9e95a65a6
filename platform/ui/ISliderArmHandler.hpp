#pragma once
// The arm of a slider or a dial has come to a new position (by the user or the program, as
// the control's header says); the first parameter is the new tick or value. Sent like the
// select event: to the control's handlers, then to its owner's. GUI thread.

#include "platform/ui/IFocusHandler.hpp"

class ISliderArmHandler : public IHandler {
  public:
    static constexpr unsigned long positionChangedEventId = 0x7F23;
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool positionChanged(IControlEvent& event) { return false; }
};
