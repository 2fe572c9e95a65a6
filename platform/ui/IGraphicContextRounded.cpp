/*
 * Draws a filled, framed rectangle with rounded corners between a painter save and restore, so
 * that the antialiasing, brush and pen set here do not leak into later drawing calls.
 */
#include <QPainterPath>
#include <QPen>

#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/qt/PainterState.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

IGraphicContext& IGraphicContext::drawRoundedRectangle(const IRectangle& rect, int xRadius,
                                                       int yRadius) {
    if (rect.isEmpty()) return *this;
    QPainter& painter = m_state.painter;
    QRectF q = kestrune::ui::toQtRect(rect, m_state.height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kestrune::ui::toQColor(m_state.fill));
    // Just invisible is told apart here; the other line types give a solid frame one pixel wide.
    painter.setPen(m_state.lineType == invisible ? QPen(Qt::NoPen)
                                                 : QPen(kestrune::ui::toQColor(m_state.pen), 1));
    // The frame's one-pixel line runs through the outermost pixels' centres.
    painter.drawRoundedRect(q.adjusted(0.5, 0.5, -0.5, -0.5), xRadius, yRadius);
    painter.restore();
    return *this;
}
