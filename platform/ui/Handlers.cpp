/*
 * Keeps the link between handlers and windows on both sides, and turns each event's type code into
 * a call of the matching virtual method. The type code alone selects the static_cast, so an event
 * must carry the code that belongs to its class. An unmatched type returns false.
 */
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFocusHandler.hpp"
#include "platform/ui/IKeyboardHandler.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IResizeHandler.hpp"
#include "platform/ui/IWindow.hpp"

#include <algorithm>

IHandler::~IHandler() {
    // Loops over a copy, because forgetWindow erases from m_windows and would invalidate the
    // iteration if removeHandler led to it.
    for (IWindow* window : std::vector<IWindow*>(m_windows)) window->removeHandler(this);
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
    // A null window or one already listed is ignored, so a handler is added to a window once
    // however often this is called.
    if (window && std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end()) {
        m_windows.push_back(window);
        window->addHandler(this);
    }
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    if (window && std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end()) {
        // The window leaves the list first, so a nested stop for it finds nothing left to do.
        forgetWindow(window);
        window->removeHandler(this);
    }
    return *this;
}

void IHandler::forgetWindow(IWindow* window) {
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
}

bool ICommandHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.type() == IEvent::command) return command(static_cast<ICommandEvent&>(event));
    if (event.type() == IEvent::systemCommand)
        return systemCommand(static_cast<ICommandEvent&>(event));
    return false;
}

bool IPaintHandler::dispatchHandlerEvent(IEvent& event) {
    return event.type() == IEvent::paint && paintWindow(static_cast<IPaintEvent&>(event));
}

bool IResizeHandler::dispatchHandlerEvent(IEvent& event) {
    return event.type() == IEvent::resize && windowResize(static_cast<IResizeEvent&>(event));
}

bool IMouseHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.type() == IEvent::mouseClick)
        return mouseClicked(static_cast<IMouseClickEvent&>(event));
    if (event.type() == IEvent::mouseMove) return mouseMoved(static_cast<IMouseEvent&>(event));
    return false;
}

bool IKeyboardHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.type() != IEvent::keyboard) return false;
    auto& key = static_cast<IKeyboardEvent&>(event);
    // key sees every keyboard event first, and true ends the handling. Otherwise a virtual key
    // takes precedence: an event that is also a character does not reach characterKeyPress.
    if (this->key(key)) return true;
    if (key.isVirtual()) return virtualKeyPress(key);
    if (key.isCharacter()) return characterKeyPress(key);
    return false;
}

bool IFocusHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.type() == IEvent::gotFocus) return gotFocus(static_cast<IControlEvent&>(event));
    if (event.type() == IEvent::lostFocus) return lostFocus(static_cast<IControlEvent&>(event));
    return false;
}
