/*
 * Builds the tool bar and its buttons on QToolBar and QToolButton. The bar attaches its widget and
 * then registers itself with the frame as an extension above the client. A button is made as a
 * child of the bar's widget, but takes its place in the row only when it is passed to addAsLast.
 * Its picture comes from the resource library, converted by toQImage.
 */
#include "platform/ui/IToolBar.hpp"

#include <QToolBar>
#include <QToolButton>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/qt/BitmapImage.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace kestrune::ui {

// Each character of a row is looked up in the palette. A character without an entry, or a row
// shorter than the width, leaves its pixels transparent.
QImage toQImage(const IBitmapResource& bitmap) {
    QImage image(bitmap.width, int(bitmap.rows.size()), QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the loop skips some pixels, so the fill has to come
    // first.
    image.fill(Qt::transparent);
    for (int y = 0; y < int(bitmap.rows.size()); ++y)
        for (int x = 0; x < bitmap.width && x < int(bitmap.rows[y].size()); ++x) {
            auto found = bitmap.palette.find(bitmap.rows[y][x]);
            // Palette colours are made fully opaque by setting the alpha byte: 0x00FF8000 is
            // stored as 0xFFFF8000.
            if (found != bitmap.palette.end()) image.setPixel(x, y, 0xFF000000u | found->second);
        }
    return image;
}

}  // namespace kestrune::ui

IToolBar::IToolBar(unsigned long id, IFrameWindow* frame) : IWindow(id, frame, frame) {
    auto* bar = new QToolBar(frame->core().childParent());
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    core().attachWidget(bar);
    frame->addExtension(this, IFrameWindow::aboveClient);
}

IToolBar::~IToolBar() = default;

IToolBar& IToolBar::addAsLast(IWindow* control, bool startNewGroup) {
    auto* bar = static_cast<QToolBar*>(core().widget());
    if (!control || !control->core().widget()) return *this;
    // The first control gets no separator even when it starts a group, so the bar never opens with
    // a gap.
    if (startNewGroup && m_controls > 0) bar->addSeparator();
    QWidget* w = control->core().widget();
    // A control with a minimum width keeps exactly that width on the bar.
    if (w->minimumWidth() > 0) w->setFixedWidth(w->minimumWidth());
    // Shown first: the bar takes a hidden control as one to keep hidden.
    w->show();
    bar->addWidget(w);
    ++m_controls;
    return *this;
}

IToolBar& IToolBar::setText(const IString& text) {
    core().widget()->setWindowTitle(kestrune::ui::toQString(text));
    return *this;
}

IString IToolBar::text() const {
    return kestrune::ui::fromQString(core().widget()->windowTitle());
}

IToolBarButton::IToolBarButton(unsigned long id, IToolBar* toolBar, IWindow* owner, bool group)
    : IButton(id, toolBar, owner) {
    (void)group;  // groups are made by IToolBar::addAsLast
    auto* button = new QToolButton(toolBar->core().widget());
    button->setAutoRaise(true);
    button->setAutoFillBackground(true);
    // The window id doubles as the bitmap's key; without a bitmap the button shows that number as
    // its text, for example 120.
    if (const IBitmapResource* bitmap = IResourceLibrary::current().bitmap(id)) {
        QImage image = kestrune::ui::toQImage(*bitmap);
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        // Uses the bitmap's own size in place of the bar's 24 by 24, so that Qt does not scale it
        // down.
        button->setIconSize(image.size());
        m_hasBitmap = true;
    } else {
        button->setText(QString::number(id));
    }
    core().attachWidget(button);
    // QToolButton emits clicked for a mouse click and for a click made by the program, so both
    // reach the observers here.
    QObject::connect(button, &QToolButton::clicked, [this] { notifyObservers(buttonClickId); });
}

IToolBarButton::~IToolBarButton() = default;
