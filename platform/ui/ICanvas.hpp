#pragma once
// A plain child window filled with its background colour; paint handlers draw on it.

#include "platform/ui/IWindow.hpp"

class ICanvas : public IWindow {
  public:
    class Style {
      public:
        constexpr explicit Style(unsigned long bits = 0) : m_bits(bits) {}
        constexpr unsigned long asUnsignedLong() const { return m_bits; }
        friend constexpr Style operator|(Style a, Style b) { return Style(a.m_bits | b.m_bits); }

      private:
        unsigned long m_bits;
    };
    static const Style visible, clipChildren;
    static Style defaultStyle();

    ICanvas(unsigned long id, IWindow* parent, IWindow* owner,
            const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());
    ~ICanvas() override;
};
