/*
 * Keeps the pointer last asked for in an atomic, so any thread can read it at once, while the
 * change of Qt's override cursor is posted to the GUI thread.
 */
#include "platform/ui/IPointer.hpp"

#include <QCursor>
#include <QGuiApplication>

#include <atomic>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/QtApplication.hpp"

namespace {
std::atomic<ISystemPointer> shown{ISystemPointer::arrow};  // written by any thread
}

void IPointer::setSystemPointer(ISystemPointer pointer) {
    kestrune::ui::ensureApplication();
    shown = pointer;
    IWindow::desktopWindow()->postToGui([pointer] {
        // Keeps at most one override on Qt's stack.
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        // The arrow needs no override: with the stack emptied, widgets show their own cursors
        // again.
        if (pointer == ISystemPointer::wait) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    });
}

ISystemPointer IPointer::systemPointer() {
    return shown;
}
