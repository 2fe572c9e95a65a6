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

}  // namespace kestrune::ui
