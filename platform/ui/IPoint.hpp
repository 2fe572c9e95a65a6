#pragma once
// A point in the original's window coordinates: origin at the bottom left, y grows upwards.

class IPoint {
  public:
    constexpr IPoint() = default;
    constexpr IPoint(int x, int y) : m_x(x), m_y(y) {}

    constexpr int x() const { return m_x; }
    constexpr int y() const { return m_y; }
    constexpr IPoint& setX(int x) {
        m_x = x;
        return *this;
    }
    constexpr IPoint& setY(int y) {
        m_y = y;
        return *this;
    }

    friend constexpr bool operator==(const IPoint&, const IPoint&) = default;
    friend constexpr IPoint operator+(const IPoint& a, const IPoint& b) {
        return {a.m_x + b.m_x, a.m_y + b.m_y};
    }
    friend constexpr IPoint operator-(const IPoint& a, const IPoint& b) {
        return {a.m_x - b.m_x, a.m_y - b.m_y};
    }

  private:
    int m_x = 0;
    int m_y = 0;
};
