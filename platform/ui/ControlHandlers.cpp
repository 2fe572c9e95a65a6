/*
 * Sends control events as posted events and sorts them by event id into selected, enter and
 * positionChanged. sendControlEvent offers the event to the control first and, if unhandled, to
 * its owner.
 */
#include "platform/ui/ISelectHandler.hpp"
#include "platform/ui/ISliderArmHandler.hpp"
#include "platform/ui/qt/ControlSupport.hpp"

bool ISelectHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.type() != IEvent::posted) return false;
    auto& control = static_cast<IControlEvent&>(event);
    if (event.eventId() == selectEventId && dynamic_cast<IControlEvent*>(&event))
        return selected(control);
    if (event.eventId() == enterEventId && dynamic_cast<IControlEvent*>(&event))
        return enter(control);
    return false;
}

bool ISliderArmHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.type() != IEvent::posted || event.eventId() != positionChangedEventId) return false;
    auto* control = dynamic_cast<IControlEvent*>(&event);
    return control && positionChanged(*control);
}

namespace kestrune::ui {

bool sendControlEvent(IWindow& control, unsigned long eventId, IEventData parameter1) {
    // A handler may destroy the control; the token, taken before dispatch, shows this without
    // touching the control.
    std::weak_ptr<int> alive = control.core().aliveToken();
    IControlEvent event(&control, IEvent::posted, eventId, parameter1);
    if (control.core().dispatch(event)) return !alive.expired();
    if (alive.expired()) return false;
    IWindow* owner = control.owner();
    if (owner && owner != &control && owner != IWindow::desktopWindow())
        owner->core().dispatch(event);
    // The result says whether the control still exists, not whether the event was handled.
    return !alive.expired();
}

}  // namespace kestrune::ui
