#pragma once
// Input as the user gives it, for tests and tools: clicks, typing and closes are sent
// through the real widgets, so every handler and filter on the way sees them. GUI thread.

#include "platform/base/IString.hpp"
#include "platform/ui/IKeyboardHandler.hpp"
#include "platform/ui/IPoint.hpp"

class IWindow;
class IFrameWindow;

// The controls that IUserInputControls.cpp drives.
class ICheckBox;
class IRadioButton;
class IComboBox;
class IListBox;
class IContainerControl;
class IContainerObject;
class IContainerColumn;
class INotebook;
class ICircularSlider;
class ISlider;
class IColorWheel;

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

    // Controls, each driven through its real widget as a user would (IUserInputControls.cpp).
    static void check(ICheckBox& box);
    static void chooseRadio(IRadioButton& button);
    static void selectComboLine(IComboBox& box, unsigned long index);
    static void selectListRow(IListBox& box, unsigned long index, bool addToSelection = false);
    static void doubleClickListRow(IListBox& box, unsigned long index);
    static void selectRecord(IContainerControl& container, IContainerObject& object,
                             bool addToSelection = false);
    static void openRecord(IContainerControl& container, IContainerObject& object);
    static void pressEnterOnRecord(IContainerControl& container, IContainerObject& object);
    static void editCell(IContainerControl& container, IContainerObject& object,
                         IContainerColumn& column, const IString& text);
    static void pickTab(INotebook& notebook, unsigned long index);
    static void turnDial(ICircularSlider& dial, long value);
    static void moveSliderToTick(ISlider& slider, unsigned long tick);
    static void pickColor(IColorWheel& wheel, const IPoint& at);
};
