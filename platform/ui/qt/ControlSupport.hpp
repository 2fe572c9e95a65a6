#pragma once
// Small pieces every control wrapper uses.

#include <QWidget>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace kestrune::ui {

// The window's widget as its Qt class; null once the widget is gone.
template <class Widget>
Widget* widgetOf(const IWindow* window) {
    return static_cast<Widget*>(window->core().widget());
}

// A control is made visible, as the original's are: at once when its parent shows already,
// else together with the parent. A control without a parent window stays hidden.
inline void showAsChild(QWidget* widget, bool visible = true) {
    if (!visible)
        widget->hide();
    else if (widget->parentWidget())
        widget->show();
}

// A control that paints its own background takes its parent's colour until told otherwise.
inline void takeParentBackground(IWindow& window, IWindow* parent) {
    if (parent && parent != IWindow::desktopWindow())
        window.core().background = parent->backgroundColor();
    if (QWidget* w = window.core().widget())
        applyColors(w, window.core().background, window.core().foreground);
}

// Sends a control event (select, enter, arm position) to the control's handlers and then,
// unhandled, to its owner's; answers false when a handler destroyed the control.
bool sendControlEvent(IWindow& control, unsigned long eventId, IEventData parameter1 = {});

}  // namespace kestrune::ui
