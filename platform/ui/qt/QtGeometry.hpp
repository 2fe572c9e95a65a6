#pragma once
// The one place where the original's coordinates (origin bottom left, y up, right and top
// exclusive) meet Qt's (origin top left, y down). `height` is the height of the window the
// coordinates are relative to.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/ui/IRectangle.hpp"

namespace kestrune::ui {

inline QRect toQtRect(const IRectangle& r, int height) {
    return QRect(r.left(), height - r.top(), r.width(), r.height());
}

inline IRectangle fromQtRect(const QRect& r, int height) {
    return IRectangle(r.x(), height - (r.y() + r.height()), r.x() + r.width(), height - r.y());
}

// A pixel: row y = 0 is the bottom row, Qt's row height - 1.
inline QPoint toQtPoint(const IPoint& p, int height) {
    return QPoint(p.x(), height - 1 - p.y());
}
inline IPoint fromQtPoint(const QPoint& p, int height) {
    return IPoint(p.x(), height - 1 - p.y());
}

inline QSize toQtSize(const ISize& s) {
    return QSize(s.width(), s.height());
}
inline ISize fromQtSize(const QSize& s) {
    return ISize(s.width(), s.height());
}

}  // namespace kestrune::ui
