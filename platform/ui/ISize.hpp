/*
 * Holds a width and a height as a plain value that compares by both fields and can be built at
 * compile time; the setters return the object, so calls can be chained.
 */
#pragma once
// A width and height in pixels.

class ISize {
  public:
    constexpr ISize() = default;
    constexpr ISize(int width, int height) : m_width(width), m_height(height) {}

    constexpr int width() const { return m_width; }
    constexpr int height() const { return m_height; }
    constexpr ISize& setWidth(int width) {
        m_width = width;
        return *this;
    }
    constexpr ISize& setHeight(int height) {
        m_height = height;
        return *this;
    }
    // One side at zero or below is enough: 0 by 5 is empty, and so is -1 by 5.
    constexpr bool isEmpty() const { return m_width <= 0 || m_height <= 0; }

    friend constexpr bool operator==(const ISize&, const ISize&) = default;

  private:
    int m_width = 0;
    int m_height = 0;
};
