/*
 * Draws one line of text inside a rectangle: it optionally erases the background, cuts the text at
 * a word boundary, then aligns and clips it. The returned byte count lets a caller continue with
 * the rest of the text.
 */
#include <QFontMetrics>
#include <QPen>

#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/qt/PainterState.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

namespace {

// The longest run of whole words (with the blanks after them) whose width fits; a first
// word that does not fit is taken whole.
int wordsThatFit(const QString& text, const QFontMetrics& metrics, int width) {
    // With "one two three" and room for "one two", the passes end at 4 and 8; the third is too
    // wide, so the result is 8. Blanks after a word are skipped after measuring, so they never
    // push a word out.
    int fits = 0, end = 0;
    while (end < text.size()) {
        int wordEnd = end;
        while (wordEnd < text.size() && text[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < text.size() && text[wordEnd] != ' ') ++wordEnd;
        if (fits > 0 && metrics.horizontalAdvance(text.left(wordEnd)) > width) break;
        while (wordEnd < text.size() && text[wordEnd] == ' ') ++wordEnd;
        fits = end = wordEnd;
    }
    return fits;
}

}  // namespace

unsigned long IGraphicContext::drawText(const IString& text, const IRectangle& rect,
                                        unsigned long flags) {
    if (rect.isEmpty()) return 0;
    QPainter& painter = m_state.painter;
    QRect q = kestrune::ui::toQtRect(rect, m_state.height);
    if (flags & textEraseRectangle) painter.fillRect(q, kestrune::ui::toQColor(m_state.fill));
    QString all = kestrune::ui::toQString(text);
    QString line = all;
    if (flags & textWordBreak) line = all.left(wordsThatFit(all, painter.fontMetrics(), q.width()));
    // If flags conflict, right wins over centre, and below bottom wins over vertical centre.
    Qt::Alignment align = (flags & textRight)    ? Qt::AlignRight
                          : (flags & textCenter) ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    align |= (flags & textBottom)           ? Qt::AlignBottom
             : (flags & textVerticalCenter) ? Qt::AlignVCenter
                                            : Qt::AlignTop;
    painter.save();
    painter.setClipRect(q, Qt::IntersectClip);
    painter.setPen(kestrune::ui::toQColor(m_state.pen));
    painter.drawText(q, int(align | Qt::TextSingleLine), line);
    painter.restore();
    // The cut is counted in UTF-16 units but answered in UTF-8 bytes, so it is converted.
    return (flags & textWordBreak) ? unsigned(line.toUtf8().size()) : text.length();
}
