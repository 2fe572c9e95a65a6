/*
 * Draws through the QPainter in a PainterState, which also holds the current colours, line type,
 * font and window height. The setters for colours and line type just record a value, and the
 * drawing calls build their Qt pens and brushes from it. The font goes to the painter at once,
 * because the metrics and text calls read it from there. The height turns bottom-left coordinates
 * into Qt's top-left ones. The state is held by reference and has to outlive the context.
 */
#include "platform/ui/IGraphicContext.hpp"

#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/qt/BitmapImage.hpp"

#include <QFontMetrics>
#include <QPen>

#include "platform/ui/qt/PainterState.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

using kestrune::ui::toQColor;

namespace {

// Qt has fewer styles than LineType: dot and doubleDot share the dotted line, and the two dash
// lengths share the dashed one. solid and values not listed end in the default.
Qt::PenStyle penStyleOf(IGraphicContext::LineType type) {
    switch (type) {
        case IGraphicContext::dot:
        case IGraphicContext::doubleDot:
            return Qt::DotLine;
        case IGraphicContext::shortDash:
        case IGraphicContext::longDash:
            return Qt::DashLine;
        case IGraphicContext::dashDot:
            return Qt::DashDotLine;
        case IGraphicContext::dashDoubleDot:
            return Qt::DashDotDotLine;
        case IGraphicContext::invisible:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

}  // namespace

IGraphicContext::IGraphicContext(kestrune::ui::PainterState& state) : m_state(state) {
    // Gives the painter the state's font from the start, so that the metrics agree with
    // currentFont() before the first setFont.
    m_state.painter.setFont(kestrune::ui::toQFont(m_state.font));
}

IGraphicContext::~IGraphicContext() = default;

IGraphicContext& IGraphicContext::setPenColor(const IColor& color) {
    m_state.pen = color;
    return *this;
}
IGraphicContext& IGraphicContext::setFillColor(const IColor& color) {
    m_state.fill = color;
    return *this;
}
IGraphicContext& IGraphicContext::setPenType(LineType type) {
    m_state.lineType = type;
    return *this;
}
IColor IGraphicContext::penColor() const {
    return m_state.pen;
}
IColor IGraphicContext::fillColor() const {
    return m_state.fill;
}
IGraphicContext::LineType IGraphicContext::penType() const {
    return m_state.lineType;
}
const IFont& IGraphicContext::currentFont() const {
    return m_state.font;
}

IGraphicContext& IGraphicContext::setFont(const IFont& font) {
    m_state.font = font;
    m_state.painter.setFont(kestrune::ui::toQFont(font));
    return *this;
}

IGraphicContext& IGraphicContext::fillRectangle(const IRectangle& rect) {
    return fillRectangle(rect, m_state.fill);
}

IGraphicContext& IGraphicContext::fillRectangle(const IRectangle& rect, const IColor& color) {
    if (!rect.isEmpty())
        m_state.painter.fillRect(kestrune::ui::toQtRect(rect, m_state.height), toQColor(color));
    return *this;
}

IGraphicContext& IGraphicContext::outlineRectangle(const IRectangle& rect) {
    if (rect.isEmpty()) return *this;
    QRect q = kestrune::ui::toQtRect(rect, m_state.height);
    // Width 0 makes the pen cosmetic: it stays one pixel wide whatever transformation the painter
    // has.
    QPen pen(toQColor(m_state.pen), 0, penStyleOf(m_state.lineType));
    m_state.painter.setPen(pen);
    // drawRect also fills with the painter's current brush, so the brush is taken away to leave
    // the inside untouched.
    m_state.painter.setBrush(Qt::NoBrush);
    // A cosmetic pen on QRect(x, y, w - 1, h - 1) covers exactly the outermost pixels.
    m_state.painter.drawRect(q.adjusted(0, 0, -1, -1));
    return *this;
}

IGraphicContext& IGraphicContext::drawLine(const IPoint& from, const IPoint& to) {
    m_state.painter.setPen(QPen(toQColor(m_state.pen), 0, penStyleOf(m_state.lineType)));
    m_state.painter.drawLine(kestrune::ui::toQtPoint(from, m_state.height),
                             kestrune::ui::toQtPoint(to, m_state.height));
    return *this;
}

IGraphicContext& IGraphicContext::drawBitmap(const IBitmapResource& bitmap,
                                             const IPoint& bottomLeft) {
    const QImage image = kestrune::ui::toQImage(bitmap);
    const QPoint corner = kestrune::ui::toQtPoint(bottomLeft, m_state.height);
    // drawImage wants the top left corner, so the image height is taken off: with the corner at Qt
    // y 100 and an image 32 pixels high, drawing starts at y 68 and covers rows 68 to 99.
    m_state.painter.drawImage(QPoint(corner.x(), corner.y() - image.height()), image);
    return *this;
}

IGraphicContext& IGraphicContext::drawText(const IString& text, const IPoint& baseline) {
    // The pen is made from the colour alone, so the line type, even invisible, has no effect on
    // text.
    m_state.painter.setPen(toQColor(m_state.pen));
    m_state.painter.drawText(kestrune::ui::toQtPoint(baseline, m_state.height),
                             kestrune::ui::toQString(text));
    return *this;
}

int IGraphicContext::maxCharHeight() const {
    return m_state.painter.fontMetrics().height();
}
int IGraphicContext::avgCharWidth() const {
    return m_state.painter.fontMetrics().averageCharWidth();
}
int IGraphicContext::textWidth(const IString& text) const {
    return m_state.painter.fontMetrics().horizontalAdvance(kestrune::ui::toQString(text));
}
