#pragma once
// Input as the user gives it, for tests and tools: clicks, typing and closes are sent
// through the real widgets, so every handler and filter on the way sees them. GUI thread.

#include "platform/base/IString.hpp"
#include "platform/ui/IKeyboardHandler.hpp"
#include "platform/ui/IPoint.hpp"

class IWindow;
class IFrameWindow;

class IUserInput {
  public:
    // The point is in the window's coordinates (origin bottom left); the click goes to the
    // child window under it, if any.
    static void click(IWindow& window, const IPoint& at);
    static void doubleClick(IWindow& window, const IPoint& at);
    // Key presses to the window that has the focus inside the window's frame.
    static void typeText(IWindow& window, const IString& text);
    static void pressKey(IWindow& window, IKeyboardEvent::VirtualKey key);
    // Makes the frame the active window, as the window manager does when it is clicked.
    static void activate(IFrameWindow& frame);
    // The window manager's close (title-bar button or system menu).
    static void closeByWindowManager(IFrameWindow& frame);
};
