#pragma once
// Input as the user gives it, for tests and tools: clicks, typing and closes are sent
// through the real widgets, so every handler and filter on the way sees them. GUI thread.

#include <string>
#include <vector>

#include "platform/base/IString.hpp"
#include "platform/ui/IKeyboardHandler.hpp"
#include "platform/ui/IPoint.hpp"

class IWindow;
class IFrameWindow;
class IMenu;

class IUserInput {
  public:
    // The point is in the window's coordinates (origin bottom left); the click goes to the
    // child window under it, if any.
    static void click(IWindow& window, const IPoint& at);
    // The same with the second (right) mouse button.
    static void clickSecondButton(IWindow& window, const IPoint& at);
    static void doubleClick(IWindow& window, const IPoint& at);
    // Button 1 pressed at from, moved in steps to to and released there, all to the window
    // under from (it holds the mouse while the button is down); with Ctrl held when asked.
    static void drag(IWindow& window, const IPoint& from, const IPoint& to,
                     bool withControl = false);
    // Key presses to the window that has the focus inside the window's frame.
    static void typeText(IWindow& window, const IString& text);
    static void pressKey(IWindow& window, IKeyboardEvent::VirtualKey key);
    // Makes the frame the active window, as the window manager does when it is clicked.
    static void activate(IFrameWindow& frame);
    // The mouse comes to rest over the point (enter and move, no button).
    static void hover(IWindow& window, const IPoint& at);
    // The mouse leaves the window.
    static void leave(IWindow& window);
    // Opens the item's menu and chooses the item with the keyboard, as the user would; a
    // disabled item is not chosen. False when the menu has no such item.
    static bool selectMenuItem(IMenu& menu, unsigned long id);
    // The same for the id's item inside the submenu `submenuId`.
    static bool selectMenuItem(IMenu& menu, unsigned long id, unsigned long submenuId);
    // The window manager's close (title-bar button or system menu).
    static void closeByWindowManager(IFrameWindow& frame);
    // Drags a list of URIs (text/uri-list, each as given) with an extra MIME type (none when
    // empty) from another program onto the point and drops it there. False when the window
    // refused the drag, so nothing was dropped.
    static bool dropUris(IWindow& window, const IPoint& at, const std::vector<std::string>& uris,
                         const std::string& mimeType = std::string());

    // Controls, each driven through its real widget as a user would (IUserInputControls.cpp;
    // "class" in a parameter declares the control's class, so this block stands alone).
    static void check(class ICheckBox& box);
    static void chooseRadio(class IRadioButton& button);
    static void selectComboLine(class IComboBox& box, unsigned long index);
    static void selectListRow(class IListBox& box, unsigned long index,
                              bool addToSelection = false);
    static void doubleClickListRow(IListBox& box, unsigned long index);
    static void selectRecord(class IContainerControl& container, class IContainerObject& object,
                             bool addToSelection = false);
    static void openRecord(IContainerControl& container, IContainerObject& object);
    static void pressEnterOnRecord(IContainerControl& container, IContainerObject& object);
    // Icon view (the three above click the record's icon): button 1 drags the icon from its
    // middle to the point, in the container's coordinates, with Ctrl held when asked; the
    // second button clicks its middle for the pop-up menu.
    static void dragRecord(IContainerControl& container, IContainerObject& object, const IPoint& to,
                           bool withControl = false);
    static void popUpMenuOnRecord(IContainerControl& container, IContainerObject& object);
    static void editCell(IContainerControl& container, IContainerObject& object,
                         class IContainerColumn& column, const IString& text);
    static void pickTab(class INotebook& notebook, unsigned long index);
    static void turnDial(class ICircularSlider& dial, long value);
    static void moveSliderToTick(class ISlider& slider, unsigned long tick);
    static void pickColor(class IColorWheel& wheel, const IPoint& at);
};
