/*
 * Narrows a generic event with dynamic_cast to the container's draw, menu or drag event and hands
 * it to the matching virtual method, whose result is returned. An event of another class gives
 * false.
 */
#include "platform/ui/ICnrDragHandler.hpp"
#include "platform/ui/ICnrDrawHandler.hpp"
#include "platform/ui/ICnrMenuHandler.hpp"
#include "platform/ui/IContainerControl.hpp"

// The cast is unchecked, so this event must be built with an IContainerControl as its window.
IContainerControl& ICnrDrawBackgroundEvent::container() const {
    return *static_cast<IContainerControl*>(window());
}
IContainerControl& ICnrMenuEvent::container() const {
    return *static_cast<IContainerControl*>(window());
}
IContainerControl& ICnrDragEvent::container() const {
    return *static_cast<IContainerControl*>(window());
}

bool ICnrDrawHandler::dispatchHandlerEvent(IEvent& event) {
    auto* draw = dynamic_cast<ICnrDrawBackgroundEvent*>(&event);
    return draw ? drawBackground(*draw) : false;
}

bool ICnrMenuHandler::dispatchHandlerEvent(IEvent& event) {
    auto* menu = dynamic_cast<ICnrMenuEvent*>(&event);
    return menu ? makePopUpMenu(*menu) : false;
}

bool ICnrDragHandler::dispatchHandlerEvent(IEvent& event) {
    auto* drag = dynamic_cast<ICnrDragEvent*>(&event);
    if (!drag) return false;
    // Any phase other than over is taken as a drop.
    return drag->phase() == ICnrDragEvent::over ? dragOver(*drag) : drop(*drag);
}
