/*
 * Provides a window whose content is drawn by paint handlers. Qt's paint request becomes an
 * IPaintEvent with a graphic context, dispatched through the window's core while the painter is
 * active.
 */
#include "platform/ui/ICanvas.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/qt/PainterState.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

class CanvasWidget : public QWidget {
  public:
    CanvasWidget(QWidget* parent, IWindow& window) : QWidget(parent), m_window(window) {
        // Without tracking, Qt reports mouse moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        auto& core = m_window.core();
        // The background is filled before dispatch, so handlers draw over it and an unhandled
        // paint still leaves a clean area.
        painter.fillRect(event->rect(), kestrune::ui::toQColor(core.background));
        kestrune::ui::PainterState state{
            painter,        height(), core.foreground, core.background, IGraphicContext::solid,
            m_window.font()};
        // The context, its state and the painter live on this stack frame; a handler must not keep
        // them after dispatch.
        IGraphicContext context(state);
        IPaintEvent paint(&m_window, kestrune::ui::fromQtRect(event->rect(), height()), context);
        core.dispatch(paint);
    }

  private:
    IWindow& m_window;
};

}  // namespace

const ICanvas::Style ICanvas::visible(0x80000000);
const ICanvas::Style ICanvas::clipChildren(0x20000000);

ICanvas::Style ICanvas::defaultStyle() {
    return visible | clipChildren;
}

ICanvas::ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                 const Style& style)
    : IWindow(id, parent, owner) {
    auto* widget = new CanvasWidget(kestrune::ui::WindowCore::parentWidgetOf(parent), *this);
    core().attachWidget(widget);
    if (!rect.isEmpty()) moveSizeTo(rect);
    // Only the visible bit is tested here: 0xA0000000, both styles together, shows the widget,
    // while 0x20000000 alone hides it.
    if (style.asUnsignedLong() & visible.asUnsignedLong())
        widget->show();
    else
        widget->hide();
}

ICanvas::~ICanvas() = default;
