#pragma once
// Drawing in a window during its paint event, in the window's coordinates (origin bottom
// left). Made by the stand-in for each paint event.

#include <memory>

#include "platform/base/IString.hpp"
#include "platform/ui/IColor.hpp"
#include "platform/ui/IFont.hpp"
#include "platform/ui/IRectangle.hpp"

namespace kestrune::ui {
struct PainterState;
}

class IGraphicContext {
  public:
    enum LineType {
        solid,
        dot,
        shortDash,
        dashDot,
        doubleDot,
        longDash,
        dashDoubleDot,
        invisible,
        defaultType = solid
    };

    explicit IGraphicContext(kestrune::ui::PainterState& state);
    ~IGraphicContext();
    IGraphicContext(const IGraphicContext&) = delete;
    IGraphicContext& operator=(const IGraphicContext&) = delete;

    IGraphicContext& setPenColor(const IColor& color);
    IGraphicContext& setFillColor(const IColor& color);
    IGraphicContext& setPenType(LineType type);
    IGraphicContext& setFont(const IFont& font);
    IColor penColor() const;
    IColor fillColor() const;
    LineType penType() const;
    const IFont& currentFont() const;

    // Fills every pixel of the rectangle (right and top exclusive).
    IGraphicContext& fillRectangle(const IRectangle& rect);
    IGraphicContext& fillRectangle(const IRectangle& rect, const IColor& color);
    // Draws a one-pixel line along the rectangle's outermost pixels.
    IGraphicContext& outlineRectangle(const IRectangle& rect);
    IGraphicContext& drawLine(const IPoint& from, const IPoint& to);
    // A resource bitmap with its bottom left corner at the point, at its own size.
    IGraphicContext& drawBitmap(const struct IBitmapResource& bitmap, const IPoint& bottomLeft);
    // Fills with the fill colour and frames with the pen; each corner is a quarter ellipse
    // of xRadius by yRadius pixels (IGraphicContextRounded.cpp).
    IGraphicContext& drawRoundedRectangle(const IRectangle& rect, int xRadius, int yRadius);
    // The point is the left end of the text's baseline.
    IGraphicContext& drawText(const IString& text, const IPoint& baseline);

    // One line of text in a rectangle, clipped to it and placed by the original's text flags
    // (or-ed; IGraphicContextText.cpp). textEraseRectangle first fills the rectangle with the
    // fill colour. With textWordBreak only the words that fit on the line are drawn (a first
    // word too long for it is drawn cut). Answers the bytes of the text drawn, blanks after
    // the last word included, so that a caller can go on with the rest on the next line.
    enum TextFlag : unsigned long {
        textLeft = 0x0000,
        textCenter = 0x0100,
        textRight = 0x0200,
        textTop = 0x0000,
        textVerticalCenter = 0x0400,
        textBottom = 0x0800,
        textWordBreak = 0x4000,
        textEraseRectangle = 0x8000
    };
    unsigned long drawText(const IString& text, const IRectangle& rect, unsigned long flags);

    // Metrics of the current font.
    int maxCharHeight() const;
    int avgCharWidth() const;
    int textWidth(const IString& text) const;

  private:
    kestrune::ui::PainterState& m_state;
};
