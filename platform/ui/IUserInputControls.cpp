#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

void clickAt(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!target) return;
    sendMouse(target, QEvent::MouseButtonPress, at, modifiers);
    sendMouse(target, QEvent::MouseButtonRelease, at, modifiers);
}

void doubleClickAt(QWidget* target, const QPoint& at) {
    if (!target) return;
    clickAt(target, at);
    sendMouse(target, QEvent::MouseButtonDblClick, at);
    sendMouse(target, QEvent::MouseButtonRelease, at);
}

void sendKey(QWidget* target, int key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A point on the mark of a check box or radio button, which is where a click always counts.
QPoint markOf(QWidget* button, QStyle::PixelMetric metric) {
    int size = button->style()->pixelMetric(metric, nullptr, button);
    return QPoint(std::max(1, size / 2), button->height() / 2);
}

}  // namespace

void IUserInput::check(ICheckBox& box) {
    QWidget* w = box.core().widget();
    if (w) clickAt(w, markOf(w, QStyle::PM_IndicatorWidth));
}

void IUserInput::chooseRadio(IRadioButton& button) {
    QWidget* w = button.core().widget();
    if (w) clickAt(w, markOf(w, QStyle::PM_ExclusiveIndicatorWidth));
}
