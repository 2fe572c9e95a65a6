/*
 * Keeps a frame's flashing state as a dynamic property on its widget, written through postToGui
 * and read directly by isFlashing, which answers false when there is no widget.
 */
#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {
const char* const flashingProperty = "kestrune-flashing";
}

// The window manager shows the frame as wanting attention; the flag stays with the widget.
IFrameWindow& IFrameWindow::beginFlashing() {
    postToGui([this] {
        QWidget* w = core().widget();
        if (!w) return;
        w->setProperty(flashingProperty, true);
        // A duration of 0 keeps the alert up until the window becomes active.
        QApplication::alert(w, 0);
    });
    return *this;
}

IFrameWindow& IFrameWindow::endFlashing() {
    postToGui([this] {
        if (QWidget* w = core().widget()) w->setProperty(flashingProperty, false);
    });
    return *this;
}

bool IFrameWindow::isFlashing() const {
    QWidget* w = core().widget();
    return w && w->property(flashingProperty).toBool();
}
