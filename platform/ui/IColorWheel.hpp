#pragma once
// A colour picker of our own, in place of the desktop's colour wheel: a disc of hues
// (around) and saturations (outwards) beside a bar of brightness. Colours are RGB integers
// (red in bits 16-23, green 8-15, blue 0-7).
//
// Messages, as the desktop's wheel has them: event 0x602 sent to the wheel sets its colour
// (first parameter the RGB integer); the wheel sends event 0x601 to its owner when the
// user picks a colour (first parameter the RGB integer), and notifies colorPickedId with it.
// Only the user's picks are reported: setting the colour reports nothing, so a page that
// sets the wheel from its own controls never hears its own change back.

#include "platform/ui/IWindow.hpp"

class IColorWheel : public IWindow {
  public:
    static constexpr unsigned long colorPickedEvent = 0x601;
    static constexpr unsigned long setColorEvent = 0x602;
    static const IString colorPickedId;  // "IColorWheel::colorPicked"
    static constexpr ISize defaultSize{225, 175};

    IColorWheel(unsigned long id, IWindow* parent, IWindow* owner,
                const IRectangle& rect = IRectangle());
    ~IColorWheel() override;

    // Any thread.
    IColorWheel& setColor(unsigned long rgb);
    // GUI thread: the colour shown.
    unsigned long color() const;

    // GUI thread, in the wheel's coordinates: where the disc shows the colour's hue and
    // saturation, and where the bar shows a brightness of 0 to 255.
    IPoint pointOfColor(unsigned long rgb) const;
    IPoint pointOfBrightness(int brightness) const;
};
