#pragma once
// A font by the names the program uses ("WarpSans", "WarpSans Bold", "Arial" ...), mapped
// to the system's fonts. Metrics are those of the mapped system font; nothing may depend
// on their exact values.

#include "platform/base/IString.hpp"

class IWindow;

class IFont {
  public:
    explicit IFont(const IString& name = "WarpSans", unsigned long pointSize = 9);
    // The font a window draws with.
    explicit IFont(const IWindow* window);

    const IString& name() const { return m_name; }
    unsigned long pointSize() const { return m_pointSize; }
    bool isBold() const { return m_bold; }
    bool isFixed() const { return m_fixed; }
    IFont& setBold(bool bold = true) {
        m_bold = bold;
        return *this;
    }
    IFont& setPointSize(unsigned long size) {
        m_pointSize = size;
        return *this;
    }

    // Pixel metrics of the mapped font.
    int maxCharHeight() const;
    int avgCharWidth() const;
    int textWidth(const IString& text) const;
    int maxDescender() const;

    friend bool operator==(const IFont&, const IFont&) = default;

  private:
    IString m_name;
    unsigned long m_pointSize;
    bool m_bold = false;
    bool m_fixed = false;
};
