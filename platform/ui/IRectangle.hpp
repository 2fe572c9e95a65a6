#pragma once
// A rectangle in the original's coordinates: origin bottom left, left and bottom inclusive,
// right and top exclusive. Conversion to Qt's top-left coordinates happens in
// platform/ui/qt/QtGeometry.hpp only.

#include <algorithm>

#include "platform/ui/IPoint.hpp"
#include "platform/ui/ISize.hpp"

class IRectangle {
  public:
    constexpr IRectangle() = default;
    constexpr IRectangle(int left, int bottom, int right, int top)
        : m_left(left), m_bottom(bottom), m_right(right), m_top(top) {}
    constexpr IRectangle(const IPoint& bottomLeft, const ISize& size)
        : m_left(bottomLeft.x()),
          m_bottom(bottomLeft.y()),
          m_right(bottomLeft.x() + size.width()),
          m_top(bottomLeft.y() + size.height()) {}

    constexpr int left() const { return m_left; }
    constexpr int bottom() const { return m_bottom; }
    constexpr int right() const { return m_right; }
    constexpr int top() const { return m_top; }
    // The class library's names for the same edges.
    constexpr int minX() const { return m_left; }
    constexpr int minY() const { return m_bottom; }
    constexpr int maxX() const { return m_right; }
    constexpr int maxY() const { return m_top; }

    constexpr int width() const { return m_right - m_left; }
    constexpr int height() const { return m_top - m_bottom; }
    constexpr ISize size() const { return {width(), height()}; }
    constexpr IPoint bottomLeft() const { return {m_left, m_bottom}; }
    constexpr IPoint topRight() const { return {m_right, m_top}; }
    constexpr bool isEmpty() const { return m_right <= m_left || m_top <= m_bottom; }

    // Left and bottom edges belong to the rectangle, right and top do not.
    constexpr bool contains(const IPoint& p) const {
        return p.x() >= m_left && p.x() < m_right && p.y() >= m_bottom && p.y() < m_top;
    }
    constexpr bool intersects(const IRectangle& o) const {
        return !isEmpty() && !o.isEmpty() && m_left < o.m_right && o.m_left < m_right &&
               m_bottom < o.m_top && o.m_bottom < m_top;
    }
    constexpr IRectangle intersection(const IRectangle& o) const {
        if (!intersects(o)) return {};
        return {std::max(m_left, o.m_left), std::max(m_bottom, o.m_bottom),
                std::min(m_right, o.m_right), std::min(m_top, o.m_top)};
    }
    // Shrinks by n pixels on every side.
    constexpr IRectangle shrunkBy(int n) const {
        return {m_left + n, m_bottom + n, m_right - n, m_top - n};
    }
    constexpr IRectangle movedBy(const IPoint& d) const {
        return {m_left + d.x(), m_bottom + d.y(), m_right + d.x(), m_top + d.y()};
    }

    friend constexpr bool operator==(const IRectangle&, const IRectangle&) = default;

  private:
    int m_left = 0;
    int m_bottom = 0;
    int m_right = 0;
    int m_top = 0;
};
